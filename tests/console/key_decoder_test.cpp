#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"

namespace dovudir {
namespace {

using Keys = std::vector<std::string>;

Keys drain(KeyDecoder& decoder) {
    Keys keys;
    while (auto key = decoder.nextKey()) keys.push_back(*key);
    return keys;
}

// All bytes in one read, then enough quiet time to settle a trailing ESC.
Keys decodeAtOnce(std::string_view bytes) {
    KeyDecoder decoder;
    decoder.feed(bytes);
    decoder.elapse(KeyDecoder::kEscapeWaitMs);
    return drain(decoder);
}

// One byte a read, each gap shorter than the Esc wait.
Keys decodeBytewise(std::string_view bytes) {
    KeyDecoder decoder;
    for (char c : bytes) {
        decoder.feed(std::string_view(&c, 1));
        decoder.elapse(KeyDecoder::kEscapeWaitMs - 5);
    }
    decoder.elapse(KeyDecoder::kEscapeWaitMs);
    return drain(decoder);
}

std::string cp(int byte) { return std::string(1, static_cast<char>(byte)); }

struct KeyForm {
    const char* name;
    std::string bytes;
    std::string key;
};

// Every terminal's form of every key the program knows.
const std::vector<KeyForm> kKeyForms = {
    {"Up xterm", "\x1b[A", keys::up},         {"Up app mode", "\x1bOA", keys::up},
    {"Up ctrl", "\x1b[1;5A", keys::up},       {"Up ss3 modifier", "\x1bO5A", keys::up},
    {"Up rxvt shift", "\x1b[a", keys::up},    {"Up rxvt ctrl", "\x1bOa", keys::up},
    {"Down xterm", "\x1b[B", keys::down},     {"Down app mode", "\x1bOB", keys::down},
    {"Down shift", "\x1b[1;2B", keys::down},  {"Down rxvt", "\x1b[b", keys::down},
    {"Right xterm", "\x1b[C", keys::right},   {"Right app mode", "\x1bOC", keys::right},
    {"Right alt", "\x1b[1;3C", keys::right},  {"Right rxvt", "\x1bOc", keys::right},
    {"Left xterm", "\x1b[D", keys::left},     {"Left app mode", "\x1bOD", keys::left},
    {"Left ctrl", "\x1b[1;5D", keys::left},   {"Left rxvt", "\x1b[d", keys::left},
    {"Home xterm", "\x1b[H", keys::home},     {"Home app mode", "\x1bOH", keys::home},
    {"Home linux", "\x1b[1~", keys::home},    {"Home rxvt", "\x1b[7~", keys::home},
    {"Home ctrl", "\x1b[1;5H", keys::home},   {"Home rxvt shift", "\x1b[7$", keys::home},
    {"Home rxvt ctrl", "\x1b[7^", keys::home}, {"Home rxvt both", "\x1b[7@", keys::home},
    {"End xterm", "\x1b[F", keys::end},       {"End app mode", "\x1bOF", keys::end},
    {"End linux", "\x1b[4~", keys::end},      {"End rxvt", "\x1b[8~", keys::end},
    {"End ctrl", "\x1b[1;5F", keys::end},     {"End vt modifier", "\x1b[4;2~", keys::end},
    {"End rxvt shift", "\x1b[8$", keys::end}, {"End rxvt ctrl", "\x1b[8^", keys::end},
    {"End rxvt both", "\x1b[8@", keys::end},
    {"PgUp", "\x1b[5~", keys::pageUp},        {"PgUp ctrl", "\x1b[5;5~", keys::pageUp},
    {"PgUp rxvt shift", "\x1b[5$", keys::pageUp}, {"PgUp rxvt ctrl", "\x1b[5^", keys::pageUp},
    {"PgDn", "\x1b[6~", keys::pageDown},      {"PgDn shift", "\x1b[6;2~", keys::pageDown},
    {"PgDn rxvt", "\x1b[6$", keys::pageDown},
    {"Ins", "\x1b[2~", keys::insert},         {"Ins alt", "\x1b[2;3~", keys::insert},
    {"Ins rxvt", "\x1b[2$", keys::insert},
    {"Del", "\x1b[3~", keys::del},            {"Del ctrl", "\x1b[3;5~", keys::del},
    {"Del rxvt", "\x1b[3$", keys::del},
    {"F1 xterm", "\x1bOP", keys::f1},         {"F1 linux", "\x1b[[A", keys::f1},
    {"F1 vt220", "\x1b[11~", keys::f1},       {"F1 shift", "\x1b[1;2P", keys::f1},
    {"F2 xterm", "\x1bOQ", keys::f2},         {"F2 linux", "\x1b[[B", keys::f2},
    {"F2 vt220", "\x1b[12~", keys::f2},       {"F2 ctrl", "\x1b[1;5Q", keys::f2},
    {"F3 xterm", "\x1bOR", keys::f3},         {"F3 linux", "\x1b[[C", keys::f3},
    {"F3 vt220", "\x1b[13~", keys::f3},       {"F3 shift", "\x1b[1;2R", keys::f3},
    {"Shift-Tab", "\x1b[Z", keys::shiftTab},  {"Shift-Tab linux", "\x1b\t", keys::shiftTab},
    {"Alt-i", "\x1bi", keys::altI},           {"Alt-I", "\x1bI", keys::altI},
    {"Alt-s", "\x1bs", keys::altS},           {"Alt-S", "\x1bS", keys::altS},
    {"Esc", "\x1b", keys::esc},
    {"Return", "\r", keys::enter},            {"Return as LF", "\n", keys::enter},
    {"Backspace DEL", "\x7f", keys::backspace}, {"Backspace BS", "\b", keys::backspace},
    {"Tab", "\t", keys::tab},                 {"letter", "a", "a"},
    {"keypad Enter", "\x1bOM", keys::enter},
    {"oe", "\xc3\xb8", cp(155)},              {"OE", "\xc3\x98", cp(157)},
    {"ae", "\xc3\xa6", cp(145)},              {"aa", "\xc3\xa5", cp(134)},
    {"section", "\xc2\xa7", cp(21)},          {"half", "\xc2\xbd", cp(171)},
    {"smiley glyph", "\xe2\x98\xba", cp(1)},  {"other triangle", "\xe2\x96\xb6", cp(16)},
    {"full block", "\xe2\x96\x88", cp(219)},
    {"latin-1 oe", "\xf8", cp(155)},          {"latin-1 section", "\xa7", cp(21)},
};

TEST(KeyDecoder, EveryFormOfEveryKeyInOneRead) {
    for (const KeyForm& form : kKeyForms) {
        SCOPED_TRACE(form.name);
        EXPECT_EQ(decodeAtOnce(form.bytes), Keys{form.key});
        // The key must not eat or leak into what follows it (ESC ESC is Esc,
        // so even a lone Esc can be followed at once).
        EXPECT_EQ(decodeAtOnce(form.bytes + "\x1b[B"), (Keys{form.key, keys::down}));
    }
}

TEST(KeyDecoder, EveryFormSplitAtEveryByte) {
    for (const KeyForm& form : kKeyForms) {
        SCOPED_TRACE(form.name);
        EXPECT_EQ(decodeBytewise(form.bytes + "\x1b[B"), (Keys{form.key, keys::down}));
    }
}

TEST(KeyDecoder, EscapeTiming) {
    struct Step {
        std::string bytes;  // fed first
        int quietMs;        // then this much time without a byte
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Keys keys;
    };
    const int wait = KeyDecoder::kEscapeWaitMs;
    const std::vector<Case> cases = {
        {"lone Esc waits", {{"\x1b", wait - 1}}, {}},
        {"lone Esc after the wait", {{"\x1b", wait - 1}, {"", 1}}, {keys::esc}},
        {"Esc i together is Alt-I", {{"\x1bi", 0}}, {keys::altI}},
        {"i within the wait is Alt-I", {{"\x1b", wait - 1}, {"i", 0}}, {keys::altI}},
        {"i after the wait is Esc then i", {{"\x1b", wait}, {"i", 0}}, {keys::esc, "i"}},
        {"Esc Esc then a sequence", {{"\x1b\x1b[A", 0}}, {keys::esc, keys::up}},
        {"Esc Esc", {{"\x1b\x1b", wait}}, {keys::esc, keys::esc}},
        {"Alt with an unused key acts not", {{"\x1bx", 0}, {"y", 0}}, {"y"}},
        {"Alt with a UTF-8 letter acts not", {{"\x1b\xc3", 5}, {"\xb8z", 0}}, {"z"}},
        {"unfinished sequence dropped after the wait", {{"\x1b[1;", wait}, {"A", 0}}, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyDecoder decoder;
        for (const Step& step : c.steps) {
            if (!step.bytes.empty()) decoder.feed(step.bytes);
            decoder.elapse(step.quietMs);
        }
        EXPECT_EQ(drain(decoder), c.keys);
    }
}

TEST(KeyDecoder, WaitsOnlyInsideAnUnfinishedItem) {
    KeyDecoder decoder;
    decoder.feed("a");
    EXPECT_FALSE(decoder.unfinished());
    decoder.feed("\x1b[");
    EXPECT_TRUE(decoder.unfinished());
    decoder.elapse(10);
    EXPECT_EQ(decoder.waitMs(), KeyDecoder::kEscapeWaitMs - 10);
    decoder.feed("5~");
    EXPECT_FALSE(decoder.unfinished());
    EXPECT_EQ(drain(decoder), (Keys{"a", keys::pageUp}));
}

TEST(KeyDecoder, UnknownAndBrokenSequencesAreSwallowedWhole) {
    const std::string longSequence = "\x1b[" + std::string(40, '1') + "z";
    const std::vector<KeyForm> cases = {
        {"unknown CSI", "\x1b[99za", "a"},
        {"Linux console F5", "\x1b[[Ea", "a"},
        {"private report", "\x1b[?1;2ca", "a"},
        {"mouse report", "\x1b[<0;10;5Ma", "a"},
        {"modified other key", "\x1b[27;5;9~a", "a"},
        {"intermediate byte", "\x1b[1 qa", "a"},
        {"unknown SS3", "\x1bOza", "a"},
        {"stray paste end", "\x1b[201~a", "a"},
        {"over-long sequence", longSequence + "a", "a"},
        {"CSI broken by a new one", "\x1b[1\x1b[A", keys::up},
        {"CSI broken by a control byte", "\x1b[1\r", keys::enter},
    };
    for (const KeyForm& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeAtOnce(c.bytes), Keys{c.key});
        EXPECT_EQ(decodeBytewise(c.bytes), Keys{c.key});
    }
}

TEST(KeyDecoder, MalformedUtf8IsDroppedAndDecodingStaysInStep) {
    const std::vector<KeyForm> cases = {
        {"lead without continuation", "\xc3(", "("},
        {"no code page byte (euro)", "\xe2\x82\xac" "a", "a"},
        {"overlong slash", "\xc0\xaf" "a", "a"},
        {"overlong three bytes", "\xe0\x80\xaf" "a", "a"},
        {"surrogate", "\xed\xa0\x80" "a", "a"},
        {"above U+10FFFF", "\xf4\x90\x80\x80" "a", "a"},
        {"lone continuation C1", "\x85" "a", "a"},
        {"truncated by an escape", "\xe2\x96\x1b[B", keys::down},
    };
    for (const KeyForm& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeAtOnce(c.bytes), Keys{c.key});
        EXPECT_EQ(decodeBytewise(c.bytes), Keys{c.key});
    }
    // A character cut off for longer than the wait is dropped.
    KeyDecoder decoder;
    decoder.feed("\xc3");
    decoder.elapse(KeyDecoder::kEscapeWaitMs);
    decoder.feed("b");
    EXPECT_EQ(drain(decoder), Keys{"b"});
}

TEST(KeyDecoder, PastedTextIsTypedButCannotActAsKeys) {
    const std::string paste = "\x1b[200~" "a\x1b[Ab\r\nc\nd\x7f\t\xc3\xb8" "\x1b[200~" "\x1b[201~" "\x1b[B";
    const Keys expected = {"a", "[", "A", "b", keys::enter, "c", keys::enter, "d", cp(155), keys::down};
    EXPECT_EQ(decodeAtOnce(paste), expected);
    EXPECT_EQ(decodeBytewise(paste), expected);
}

TEST(KeyDecoder, APasteWithoutEndMarkerEndsAfterAPause) {
    KeyDecoder decoder;
    decoder.feed("\x1b[200~x");
    decoder.elapse(KeyDecoder::kPasteWaitMs - 1);
    decoder.feed("\x1b[A");
    EXPECT_TRUE(decoder.unfinished());
    decoder.elapse(KeyDecoder::kPasteWaitMs);
    decoder.feed("\x1b[A");
    EXPECT_EQ(drain(decoder), (Keys{"x", "[", "A", keys::up}));
}

}  // namespace
}  // namespace dovudir
