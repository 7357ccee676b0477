#include "console/terminal_modes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace dovudir {
namespace {

// The private modes of a terminal as CSI ? ... h / l / s / r change them;
// a terminal without XTSAVE and XTRESTORE ignores s and r.
struct ModeModel {
    bool savesModes = true;
    std::map<int, bool> modes;
    std::map<int, bool> saved;

    void apply(const std::string& bytes) {
        for (std::size_t at = bytes.find("\x1b[?"); at != std::string::npos; at = bytes.find("\x1b[?", at + 1)) {
            std::size_t end = at + 3;
            while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';'))
                ++end;
            if (end >= bytes.size()) return;
            std::vector<int> params;
            for (std::size_t p = at + 3; p < end;) {
                std::size_t semi = bytes.find(';', p);
                if (semi == std::string::npos || semi > end) semi = end;
                params.push_back(std::stoi(bytes.substr(p, semi - p)));
                p = semi + 1;
            }
            for (int mode : params) {
                switch (bytes[end]) {
                    case 'h': modes[mode] = true; break;
                    case 'l': modes[mode] = false; break;
                    case 's': if (savesModes) saved[mode] = modes[mode]; break;
                    case 'r': if (savesModes && saved.count(mode)) modes[mode] = saved[mode]; break;
                    default: break;
                }
            }
        }
    }
};

TEST(TerminalModes, MetaSendsEscapeAndBracketedPasteComeBackAsTheUserHadThem) {
    struct Case {
        bool savesModes;
        bool metaSendsEscape, bracketedPaste;  // as the user had them
        bool metaAfter, pasteAfter;
    };
    const Case cases[] = {
        {true, true, true, true, true},      {true, false, false, false, false},
        {true, true, false, true, false},    {true, false, true, false, true},
        // Without XTRESTORE both are switched off rather than left on.
        {false, true, true, false, false},   {false, false, false, false, false},
    };
    for (bool linuxConsole : {false, true}) {
        const TerminalModes sent = terminalModes(linuxConsole);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "saves " << c.savesModes << ", had " << c.metaSendsEscape << "/"
                                            << c.bracketedPaste << (linuxConsole ? ", linux" : ""));
            ModeModel term{c.savesModes, {{1036, c.metaSendsEscape}, {2004, c.bracketedPaste}}, {}};
            term.apply(sent.enter);
            EXPECT_TRUE(term.modes[1036]);
            EXPECT_TRUE(term.modes[2004]);
            EXPECT_FALSE(term.modes[7]);  // no autowrap while running
            term.apply(sent.leave);
            EXPECT_EQ(term.modes[1036], c.metaAfter);
            EXPECT_EQ(term.modes[2004], c.pasteAfter);
            EXPECT_TRUE(term.modes[7]);
        }
    }
}

}  // namespace
}  // namespace dovudir
