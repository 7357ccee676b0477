#include "shell/end_messages.h"

#include "text/text_helpers.h"

namespace dovudir {

std::vector<std::string> endMessages(const ProgramEnd& end) {
    std::vector<std::string> lines;
    if (!end.errorReport.empty()) {
        lines.push_back(end.errorReport);
    } else if (!end.errorLine.empty()) {
        const Text line = trimRight(end.errorLine);
        const std::size_t start = line.find_first_not_of(' ');
        // The folder in UTF-8 on every system (Windows keeps paths in UTF-16).
        const std::u8string folder = end.errorFolder.u8string();
        const std::string where = folder.empty() ? "" : " in " + std::string(folder.begin(), folder.end());
        lines.push_back(cp865ToUtf8(line.substr(start == line.npos ? 0 : start)) + where);
    }
    if (!end.errorAdvice.empty()) lines.push_back(end.errorAdvice);
    if (!end.unsavedNote.empty()) lines.push_back(end.unsavedNote);
    return lines;
}

}  // namespace dovudir
