#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "support/scripted_console.h"

namespace dovudir {
namespace {

using Keys = KeyScript;

Keys drain(KeyDecoder& decoder) {
    std::vector<Key> keys;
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

Key cp(int byte) { return keys::character(static_cast<char>(byte)); }
Key ext(int scanCode) { return keys::extended(scanCode); }

struct KeyForm {
    const char* name;
    std::string bytes;
    ScriptKey key;
};

// Every terminal's form of every key the program knows.
const std::vector<KeyForm> kKeyForms = {
    {"Up xterm", "\x1b[A", keys::up},         {"Up app mode", "\x1bOA", keys::up},
    {"Up ctrl", "\x1b[1;5A", ext(141)},       {"Up ss3 modifier", "\x1bO5A", ext(141)},
    {"Up rxvt shift", "\x1b[a", keys::up},    {"Up rxvt ctrl", "\x1bOa", ext(141)},
    {"Down xterm", "\x1b[B", keys::down},     {"Down app mode", "\x1bOB", keys::down},
    {"Down shift", "\x1b[1;2B", keys::down},  {"Down rxvt", "\x1b[b", keys::down},
    {"Right xterm", "\x1b[C", keys::right},   {"Right app mode", "\x1bOC", keys::right},
    {"Right alt", "\x1b[1;3C", ext(157)},  {"Right rxvt", "\x1bOc", ext(116)},
    {"Left xterm", "\x1b[D", keys::left},     {"Left app mode", "\x1bOD", keys::left},
    {"Left ctrl", "\x1b[1;5D", ext(115)},   {"Left rxvt", "\x1b[d", keys::left},
    {"Home xterm", "\x1b[H", keys::home},     {"Home app mode", "\x1bOH", keys::home},
    {"Home linux", "\x1b[1~", keys::home},    {"Home rxvt", "\x1b[7~", keys::home},
    {"Home ctrl", "\x1b[1;5H", ext(119)},   {"Home rxvt shift", "\x1b[7$", keys::home},
    {"Home rxvt ctrl", "\x1b[7^", ext(119)}, {"Home rxvt both", "\x1b[7@", ext(119)},
    {"End xterm", "\x1b[F", keys::end},       {"End app mode", "\x1bOF", keys::end},
    {"End linux", "\x1b[4~", keys::end},      {"End rxvt", "\x1b[8~", keys::end},
    {"End ctrl", "\x1b[1;5F", ext(117)},     {"End vt modifier", "\x1b[4;2~", keys::end},
    {"End rxvt shift", "\x1b[8$", keys::end}, {"End rxvt ctrl", "\x1b[8^", ext(117)},
    {"End rxvt both", "\x1b[8@", ext(117)},
    {"PgUp", "\x1b[5~", keys::pageUp},        {"PgUp ctrl", "\x1b[5;5~", ext(132)},
    {"PgUp rxvt shift", "\x1b[5$", keys::pageUp}, {"PgUp rxvt ctrl", "\x1b[5^", ext(132)},
    {"PgDn", "\x1b[6~", keys::pageDown},      {"PgDn shift", "\x1b[6;2~", keys::pageDown},
    {"PgDn rxvt", "\x1b[6$", keys::pageDown},
    {"Ins", "\x1b[2~", keys::insert},         {"Ins alt", "\x1b[2;3~", keys::insert},
    {"Ins rxvt", "\x1b[2$", keys::insert},
    {"Del", "\x1b[3~", keys::del},            {"Del ctrl", "\x1b[3;5~", keys::del},
    {"Del rxvt", "\x1b[3$", keys::del},
    {"F1 xterm", "\x1bOP", keys::f1},         {"F1 linux", "\x1b[[A", keys::f1},
    {"F1 vt220", "\x1b[11~", keys::f1},       {"F1 shift", "\x1b[1;2P", ext(84)},
    {"F2 xterm", "\x1bOQ", keys::f2},         {"F2 linux", "\x1b[[B", keys::f2},
    {"F2 vt220", "\x1b[12~", keys::f2},       {"F2 ctrl", "\x1b[1;5Q", ext(95)},
    {"F3 xterm", "\x1bOR", keys::f3},         {"F3 linux", "\x1b[[C", keys::f3},
    {"F3 vt220", "\x1b[13~", keys::f3},       {"F3 shift", "\x1b[1;2R", ext(86)},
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
    // The further PC extended keys.
    {"F4 xterm", "\x1bOS", ext(62)},          {"F4 linux", "\x1b[[D", ext(62)},
    {"F4 vt220", "\x1b[14~", ext(62)},        {"F5", "\x1b[15~", ext(63)},
    {"F5 linux", "\x1b[[E", ext(63)},         {"F6", "\x1b[17~", ext(64)},
    {"F7", "\x1b[18~", ext(65)},              {"F8", "\x1b[19~", ext(66)},
    {"F9", "\x1b[20~", ext(67)},              {"F10", "\x1b[21~", ext(68)},
    {"F11", "\x1b[23~", ext(133)},            {"F12", "\x1b[24~", ext(134)},
    {"Shift-F4", "\x1b[1;2S", ext(87)},       {"Shift-F5", "\x1b[15;2~", ext(88)},
    {"Ctrl-F5", "\x1b[15;5~", ext(98)},       {"Alt-F5", "\x1b[15;3~", ext(108)},
    {"Alt-F1", "\x1b[1;3P", ext(104)},        {"Ctrl-F10", "\x1b[21;5~", ext(103)},
    {"Ctrl-Alt-F5: Alt wins", "\x1b[15;7~", ext(108)}, {"Ctrl-Shift-F5: Ctrl wins", "\x1b[15;6~", ext(98)},
    {"Meta-F5 as Alt", "\x1b[15;9~", ext(108)},
    {"Shift-F11", "\x1b[23;2~", ext(135)},    {"Shift-F12", "\x1b[24;2~", ext(136)},
    {"Ctrl-F11", "\x1b[23;5~", ext(137)},     {"Ctrl-F12", "\x1b[24;5~", ext(138)},
    {"Alt-F11", "\x1b[23;3~", ext(139)},      {"Alt-F12", "\x1b[24;3~", ext(140)},
    {"Shift-F1 ss3 modifier", "\x1bO2P", ext(84)}, {"Ctrl-F4 ss3 modifier", "\x1bO5S", ext(97)},
    {"Shift-F3 rxvt", "\x1b[25~", ext(86)},   {"Shift-F5 rxvt", "\x1b[28~", ext(88)},
    {"Shift-F10 rxvt", "\x1b[34~", ext(93)},  {"Shift-F11 rxvt", "\x1b[23$", ext(135)},
    {"Ctrl-F1 rxvt", "\x1b[11^", ext(94)},    {"Ctrl-F12 rxvt", "\x1b[24^", ext(138)},
    {"Ctrl-Shift-F3 rxvt", "\x1b[25^", ext(96)},
    {"Ctrl-Down", "\x1b[1;5B", ext(145)},     {"Ctrl-Right", "\x1b[1;5C", ext(116)},
    {"Ctrl-Down rxvt", "\x1bOb", ext(145)},   {"Ctrl-Left rxvt", "\x1bOd", ext(115)},
    {"Ctrl-Home vt", "\x1b[1;5~", ext(119)},  {"Ctrl-End vt", "\x1b[4;5~", ext(117)},
    {"Ctrl-PgDn", "\x1b[6;5~", ext(118)},     {"Ctrl-PgDn rxvt", "\x1b[6^", ext(118)},
    {"Shift-Home stays Home", "\x1b[1;2H", keys::home},
    {"Alt-Up", "\x1b[1;3A", ext(152)},        {"Alt-Down", "\x1b[1;3B", ext(160)},
    {"Alt-Left", "\x1b[1;3D", ext(155)},      {"Ctrl-Alt-Up", "\x1b[1;7A", ext(152)},
    {"Alt-Home", "\x1b[1;3H", ext(151)},      {"Alt-End", "\x1b[1;3F", ext(159)},
    {"Alt-PgUp", "\x1b[5;3~", ext(153)},      {"Alt-PgDn", "\x1b[6;3~", ext(161)},
    {"Alt-q", "\x1bq", ext(16)},              {"Alt-p", "\x1bp", ext(25)},
    {"Alt-P", "\x1bP", ext(25)},              {"Alt-a", "\x1b" "a", ext(30)},
    {"Alt-l", "\x1bl", ext(38)},              {"Alt-z", "\x1bz", ext(44)},
    {"Alt-X", "\x1bX", ext(45)},              {"Alt-m", "\x1bm", ext(50)},
    {"Alt-1", "\x1b" "1", ext(120)},          {"Alt-9", "\x1b" "9", ext(128)},
    {"Alt-0", "\x1b" "0", ext(129)},          {"Alt-minus", "\x1b-", ext(130)},
    {"Alt-equals", "\x1b=", ext(131)},
};

TEST(KeyDecoder, EveryFormOfEveryKeyInOneRead) {
    for (const KeyForm& form : kKeyForms) {
        SCOPED_TRACE(form.name);
        EXPECT_EQ(decodeAtOnce(form.bytes), Keys{form.key});
        // A lone Esc followed at once by a sequence is that key with Alt.
        if (form.key == keys::esc) continue;
        // The key must not eat or leak into what follows it.
        EXPECT_EQ(decodeAtOnce(form.bytes + "\x1b[B"), (Keys{form.key, keys::down}));
    }
}

TEST(KeyDecoder, EveryFormSplitAtEveryByte) {
    for (const KeyForm& form : kKeyForms) {
        SCOPED_TRACE(form.name);
        if (form.key == keys::esc) continue;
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
        // A slow link splits a key's bytes; within the wait they are one key.
        {"Down split after ESC", {{"\x1b", 27}, {"[B", 0}}, {keys::down}},
        {"Down split after ESC [", {{"\x1b[", 27}, {"B", 0}}, {keys::down}},
        {"Down split twice", {{"\x1b", wait - 1}, {"[", wait - 1}, {"B", 0}}, {keys::down}},
        // rxvt's Alt with an arrow: neither Esc nor the arrow.
        {"Esc Esc then a sequence", {{"\x1b\x1b[B", 0}, {"a", 0}}, {"a"}},
        {"Esc Esc then a split sequence", {{"\x1b\x1b", 30}, {"[B", 0}}, {}},
        {"Esc Esc then a letter", {{"\x1b\x1bi", 0}}, {keys::esc, keys::altI}},
        {"Esc Esc", {{"\x1b\x1b", wait}}, {keys::esc, keys::esc}},
        {"Alt with an unused key acts not", {{"\x1b,", 0}, {"y", 0}}, {"y"}},
        {"Esc O alone after the wait is Alt-O", {{"\x1bO", wait}}, {keys::extended(24)}},
        {"O after the wait is Esc then O", {{"\x1b", wait}, {"O", 0}}, {keys::esc, "O"}},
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

// Bytes the reader got within the wait continue the sequence, however
// close to its end they came.
TEST(KeyDecoder, BytesThatCameInTimeAreNeverLate) {
    KeyDecoder decoder;
    decoder.feed("\x1b");
    decoder.elapse(KeyDecoder::kEscapeWaitMs - 1);
    decoder.feed("[B");
    EXPECT_EQ(drain(decoder), Keys{keys::down});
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
        {"Linux console quirk, no key", "\x1b[[Za", "a"},
        {"private report", "\x1b[?1;2ca", "a"},
        {"mouse report", "\x1b[<0;10;5Ma", "a"},
        {"modified other key", "\x1b[27;5;9~a", "a"},
        {"intermediate byte", "\x1b[1 qa", "a"},
        {"unknown SS3", "\x1bOza", "a"},
        {"stray paste end", "\x1b[201~a", "a"},
        {"over-long sequence", longSequence + "a", "a"},
        {"CSI broken by a new one", "\x1b[1\x1b[A", keys::up},
        // Terminal reports nobody asked for, swallowed to their terminators.
        {"OSC to BEL", "\x1b]11;rgb:0000/0000/0000\aa", "a"},
        {"OSC to ST", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\a", "a"},
        {"DCS to ST", "\x1bP1$r0;1m\x1b\\a", "a"},
        {"APC to ST", "\x1b_Gi=1;OK\x1b\\a", "a"},
        {"PM and SOS", "\x1b^note\x1b\\\x1bXnote\x1b\\a", "a"},
        {"OSC broken off by a key", "\x1b]11;rgb:00\x1b[A", keys::up},
        {"X10 mouse report", "\x1b[M !!a", "a"},
        {"X10 mouse report with high bytes", "\x1b[M\xe0\xff\x80" "a", "a"},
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

// A report whose terminator never comes gives the keys back after a pause
// or after its longest length.
TEST(KeyDecoder, AnUnendedReportIsBoundedByTimeAndLength) {
    KeyDecoder decoder;
    decoder.feed("\x1b]11;rgb:00");
    EXPECT_TRUE(decoder.unfinished());
    decoder.elapse(KeyDecoder::kEscapeWaitMs);
    decoder.feed("b");
    decoder.feed("\x1bP" + std::string(KeyDecoder::kMaxStringSequence, 'x') + "c");
    EXPECT_EQ(drain(decoder), (Keys{"b", "c"}));
}

// A paste lasts until its end marker, however long it is and however long
// its bytes take to come, pausing nearly the longest pause again and again:
// the Tab and the three ESCs in it neither empty the form nor end the program.
TEST(KeyDecoder, APasteLastsUntilItsEndMarker) {
    const std::string returns(5000, '\r');
    KeyDecoder decoder;
    decoder.feed("\x1b[200~");
    for (std::size_t at = 0; at < returns.size(); at += 1000) {
        decoder.feed(std::string_view(returns).substr(at, 1000));
        decoder.elapse(KeyDecoder::kPasteWaitMs - 1);
    }
    decoder.feed("\t\x1b\x1b\x1b" "4s" "\x1b[201~" "\x1b");
    EXPECT_TRUE(decoder.unfinished());
    decoder.elapse(KeyDecoder::kEscapeWaitMs);
    std::vector<Key> expected(returns.size(), keys::enter);
    expected.insert(expected.end(), {keys::character('4'), keys::character('s'), keys::esc});
    EXPECT_EQ(drain(decoder).keys(), expected);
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
