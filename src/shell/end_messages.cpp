/*
 * Gathers the closing lines in a fixed order: the error, where a ready report displaces the
 * screen's line, then the advice and the unsaved note, each left out when empty.
 */
#include "shell/end_messages.h"

#include "files/utf8_path.h"
#include "text/text_helpers.h"

namespace dovudir {

std::vector<std::string> endMessages(const ProgramEnd& end) {
    std::vector<std::string> lines;
    if (!end.errorReport.empty()) {
        lines.push_back(end.errorReport);
    } else if (!end.errorLine.empty()) {
        const Text line = trimRight(end.errorLine);
        const std::size_t start = line.find_first_not_of(' ');
        const std::string folder = utf8Of(end.errorFolder);
        const std::string where = folder.empty() ? "" : " in " + folder;
        // A line of blanks only has no first character to start at, so it is taken from 0.
        lines.push_back(cp865ToUtf8(line.substr(start == line.npos ? 0 : start)) + where);
    }
    if (!end.errorAdvice.empty()) lines.push_back(end.errorAdvice);
    if (!end.unsavedNote.empty()) lines.push_back(end.unsavedNote);
    return lines;
}

}  // namespace dovudir
