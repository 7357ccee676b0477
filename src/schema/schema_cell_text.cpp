/*
 * Builds the short fixed-width texts and marks for the cells of a sheet schema, and the name of
 * its frame setting. The functions keep no state: table entries go in, and a text or a flag comes
 * out. hasInvertedMajority answers once for a whole sheet what orientationMark takes for each
 * cell, and isShaded gives the kind of flag that fourCharText takes.
 */
#include "schema/schema_cell_text.h"

#include <algorithm>

#include "datafile/loader_lines.h"
#include "schema/schema_tables.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

constexpr std::string_view kUp = "\x18";
constexpr std::string_view kDown = "\x19";
constexpr char kShade = static_cast<char>(176);   // ░
constexpr char kSquare = static_cast<char>(254);  // ■, a placeholder while the caption is built
constexpr char kGrave = '`';
constexpr std::string_view kEmptyCell = " ·  "_cp;

bool isOneOf(std::string_view text, std::initializer_list<std::string_view> choices) {
    return std::find(choices.begin(), choices.end(), text) != choices.end();
}

}  // namespace

// Reads 100 entries without a bounds check, so firstPosition + 99 must be a valid index. Exactly
// 50 inverted frames are no majority; 51 are.
bool hasInvertedMajority(const FrameTable& frames, int firstPosition, std::string_view frameSetWanted) {
    int inverted = 0;
    for (int p = firstPosition; p < firstPosition + 100; ++p)
        if (isOneOf(frames[static_cast<std::size_t>(p)].orientation, {kDown, "U"})) ++inverted;
    return inverted > 50 && frameSetWanted.substr(0, 2) != "44";
}

OrientationMark orientationMark(const FrameEntry& frame, bool invertedMajority) {
    Text mark = frame.orientation.text();
    if (isOneOf(frame.frameMark, {"*", "O", "!"})) mark = "*";
    // "T*" lives only inside this function: it keeps a marked T apart from a plain one until the
    // emphasis is decided, and is then cut back to "T".
    if (frame.orientation == "T" && frame.frameMark == "*") mark = "T*";
    if (mark == " " || mark == "R") mark = Text(kUp);

    const bool emphasised = (!invertedMajority && isOneOf(mark, {kDown, "U"})) ||
                            (invertedMajority && isOneOf(mark, {kUp, "T"})) || isOneOf(mark, {"*", "T*"});
    if (mark == "T*") mark = "T";
    return {mark, emphasised};
}

// "5D" becomes " 5D ", or "░5D " when shaded. A leading "?" turns into a blank, so "?2" gives "  2
// ". The fourth column is never shaded, and an unshaded empty text ends as the dot.
Text fourCharText(std::string_view source, bool shaded) {
    Text t = trimRight(source);
    if (!t.empty() && t[0] == '?') t[0] = ' ';
    if (t.size() < 4) t.insert(0, 1, ' ');
    t = padRight(t, 4);
    if (shaded) {
        if (t == "    ") {
            t = Text(3, kShade) + " ";
        } else {
            for (std::size_t i = 0; i < 3; ++i)
                if (t[i] == ' ') t[i] = kShade;
        }
    }
    if (t == "    ") t = Text(kEmptyCell);
    return t;
}

bool isShaded(SchemaKind kind, const OvalEntry& oval, const FrameEntry& frame) {
    if (frame.frameMark.size() == 1 && isUnknownMark(frame.frameMark[0])) return true;
    return kind == SchemaKind::oval && oval.ovalUnknown == "?";
}

Text ofCellText(std::string_view of) {
    Text t = trimRight(of);
    // The two tests add up: "12" gets two blanks in front and becomes "  12 ", while "12a" gets
    // one and becomes " 12a ".
    if (t.size() < 3) t.insert(0, 1, ' ');
    if (t.size() < 5) t.insert(0, 1, ' ');
    return padRight(t, 5);
}

Text rfCellText(std::string_view rf) {
    Text t = trimRight(renumberRf(rf));
    if (t.size() < 5) t.insert(0, 1, ' ');
    // Long texts keep the part from their dot, which names the position.
    if (t.size() > 5) {
        // A renumbered text such as "123.45" is shown as " .45 ".
        if (auto dot = t.find('.'); dot != Text::npos) t = " " + t.substr(dot);
    }
    return padRight(t, 5);
}

Text settingCaption(std::string_view frameSetName, Sheet sheet) {
    Text name = renumberFrameSetName(frameSetName);
    const char last = name.empty() ? '\0' : name.back();
    if (sheet == Sheet::single && last != 'A' && last != 'B') name += kSquare;
    if (sheet == Sheet::a && last != 'A') name += 'A';
    if (sheet == Sheet::b && last != 'B') name += 'B';

    // The sheet letter belongs before a grave accent; the square stands in
    // for it on a single sheet so that the move is the same.
    const auto grave = name.find(kGrave);
    // With sheet A, "X`" has become "X`A" and now turns into "XA`". The last character is taken as
    // the letter, which is why a single sheet needs the square there.
    if (grave != Text::npos && grave > 0)
        name = name.substr(0, grave) + name.back() + name.substr(grave, name.size() - 1 - grave);
    std::erase(name, kSquare);
    return name;
}

}  // namespace dovudir
