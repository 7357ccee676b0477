#include "datafile/field_text.h"

#include <gtest/gtest.h>

#include <string>

namespace dovudir {
namespace {

// Texts move between the place they are kept in and the heap as they grow
// past it and shrink back; each step must give what a plain text gives.
TEST(FieldText, EditsGiveWhatAPlainTextGives) {
    const std::string fifteen = "abcdefghijklmno";
    struct Case {
        const char* name;
        std::string start;
        void (*edit)(FieldText&);
        std::string expected;
    } cases[] = {
        {"prepend within", "2B1", [](FieldText& t) { t.prepend("4C/"); }, "4C/2B1"},
        {"prepend past", fifteen, [](FieldText& t) { t.prepend("x/"); }, "x/" + fifteen},
        {"append within", "8.51", [](FieldText& t) { t.append('/'); t.append("1.2"); }, "8.51/1.2"},
        {"append past", fifteen, [](FieldText& t) { t.append("/y"); }, fifteen + "/y"},
        {"append itself", "ab/", [](FieldText& t) { t.append(t.view()); }, "ab/ab/"},
        {"prepend itself", "ab/", [](FieldText& t) { t.prepend(t.view()); }, "ab/ab/"},
        {"assign its own tail", "abcdef", [](FieldText& t) { t.assign(t.view().substr(2)); }, "cdef"},
        {"long to short", fifteen + "pq", [](FieldText& t) { t.assign(t.view().substr(3, 4)); }, "defg"},
        {"long keeps growing", fifteen + "pq", [](FieldText& t) { t.prepend("<"); }, "<" + fifteen + "pq"},
        // A long text has room in front: prepends fill it, then it is made anew.
        {"long grows in front again and again", fifteen,
         [](FieldText& t) { for (int i = 0; i < 40; ++i) t.prepend("1/"); },
         [] { std::string s; for (int i = 0; i < 40; ++i) s += "1/"; return s; }() + fifteen},
        {"long grows at both ends", fifteen,
         [](FieldText& t) { t.prepend("<"); t.append(">"); t.prepend("<<"); t.append(">>"); }, "<<<" + fifteen + ">>>"},
        {"long prepends itself", fifteen + "pq", [](FieldText& t) { t.prepend("/"); t.prepend(t.view()); },
         "/" + fifteen + "pq/" + fifteen + "pq"},
        {"long appends itself", fifteen + "pq", [](FieldText& t) { t.prepend("/"); t.append(t.view()); },
         "/" + fifteen + "pq/" + fifteen + "pq"},
        {"long prepends its own tail", fifteen + "pq", [](FieldText& t) { t.prepend("ab"); t.prepend(t.view().substr(15)); },
         "nopqab" + fifteen + "pq"},
        {"erase", "a//b", [](FieldText& t) { t.erase(1); }, "a/b"},
        {"erase in long", fifteen + "//", [](FieldText& t) { t.erase(15); }, fifteen + "/"},
        {"truncate", "2a/2b", [](FieldText& t) { t.truncate(2); }, "2a"},
        {"truncate long", fifteen + "/z", [](FieldText& t) { t.truncate(15); }, fifteen},
        {"clear long", fifteen + "z", [](FieldText& t) { t.clear(); }, ""},
        {"one character", fifteen + "z", [](FieldText& t) { t.assign('?'); }, "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldText text(c.start);
        c.edit(text);
        EXPECT_EQ(std::string(text.view()), c.expected);
        EXPECT_EQ(text.size(), c.expected.size());
        const FieldText copy = text;
        EXPECT_EQ(copy, text);
        FieldText assigned("old");
        assigned = copy;
        EXPECT_EQ(std::string(assigned.view()), c.expected);
    }
}

// A heap text's pointer lies where a short text's characters do: moving and
// clearing must hand it on or free it whole, whatever the fields around it hold.
TEST(FieldText, MovesAndClearsGiveEachTextBackWhole) {
    const std::string longText = "abcdefghijklmnop/q";
    FieldText shortOne("4B"), longOne(longText), empty;
    FieldText movedLong(std::move(longOne));
    EXPECT_EQ(std::string(movedLong.view()), longText);
    FieldText target("old");
    target = std::move(movedLong);
    EXPECT_EQ(std::string(target.view()), longText);
    target = FieldText("2a");
    EXPECT_EQ(target, "2a");

    FieldText a("1"), b(longText), c("ny");
    FieldText::clearAll(a, b, c);
    EXPECT_TRUE(a.empty() && b.empty() && c.empty());
    FieldText::clearAll(shortOne, empty);
    EXPECT_TRUE(shortOne.empty() && empty.empty());
    b.append("x");  // emptied, not left pointing at the freed text
    EXPECT_EQ(b, "x");
}

}  // namespace
}  // namespace dovudir
