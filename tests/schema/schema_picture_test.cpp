// dovudir-data schema --svg: the viewer's screen as a picture, read back
// with a real XML parser and drawn by a real SVG renderer.

#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "schema/viewer_fixture.h"
#include "support/child_process.h"
#include "search/palette_view.h"
#include "shell/program.h"

namespace dovudir::test {
namespace {

// Runs the data tool in dir with the blank-separated args; its status, and what it printed.
int runTool(const TempDir& dir, const std::string& args, std::string* err = nullptr) {
    ChildResult result = runChild(commandLine(DOVUDIR_BUILD_DIR "/dovudir-data", args), dir.path());
    if (err) *err = result.out + result.err;
    return result.status;
}

std::string hexColour(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb));
    return text;
}

struct Glyph {
    std::string text, fill;
};

struct Rect {
    double x, y, width, height;
    std::string fill;
};

// What a picture shows, cell by cell, as an SVG reader sees it.
struct Picture {
    double width = 0, height = 0;
    std::map<std::pair<int, int>, std::vector<Glyph>> glyphs;  // by row and column from 1
    std::vector<Rect> rects;
    int rows = 0;

    double cellWidth() const { return width / Screen::kCols; }
    double cellHeight() const { return height / rows; }
    // The fill of the last rectangle drawn over the cell's centre.
    std::string backgroundAt(int row, int col) const {
        const double x = (col - 0.5) * cellWidth(), y = (row - 0.5) * cellHeight();
        std::string fill;
        for (const Rect& r : rects)
            if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) fill = r.fill;
        return fill;
    }
};

std::string attribute(xmlNode* node, const char* name) {
    std::unique_ptr<xmlChar, decltype(xmlFree)> value(xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)),
                                                      xmlFree);
    return value ? reinterpret_cast<const char*>(value.get()) : "";
}

// Fills of groups reach their texts, as they would in a renderer.
void collect(xmlNode* node, Picture& picture, const std::string& inheritedFill) {
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        const std::string name = reinterpret_cast<const char*>(node->name);
        const std::string own = attribute(node, "fill");
        const std::string fill = own.empty() ? inheritedFill : own;
        if (name == "rect") {
            picture.rects.push_back({std::stod(attribute(node, "x")), std::stod(attribute(node, "y")),
                                     std::stod(attribute(node, "width")), std::stod(attribute(node, "height")), fill});
        } else if (name == "text") {
            // A run of characters: each in a tspan of its own, at its own x.
            const double y = std::stod(attribute(node, "y"));
            const int row = static_cast<int>(y / picture.cellHeight()) + 1;
            for (xmlNode* span = node->children; span; span = span->next) {
                if (span->type != XML_ELEMENT_NODE) continue;
                std::unique_ptr<xmlChar, decltype(xmlFree)> text(xmlNodeGetContent(span), xmlFree);
                const std::string character = reinterpret_cast<const char*>(text.get());
                if (character == " ") continue;  // a blank inside a word draws nothing
                const int col = static_cast<int>(std::stod(attribute(span, "x")) / picture.cellWidth()) + 1;
                picture.glyphs[{row, col}].push_back({character, fill});
            }
        } else {
            collect(node->children, picture, fill);
        }
    }
}

Picture readPicture(const std::string& xml, int screens) {
    Picture picture;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "picture.svg", nullptr, XML_PARSE_NONET), xmlFreeDoc);
    if (!doc) {
        ADD_FAILURE() << "not well-formed XML";
        return picture;
    }
    xmlNode* root = xmlDocGetRootElement(doc.get());
    EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "svg");
    picture.width = std::stod(attribute(root, "width"));
    picture.height = std::stod(attribute(root, "height"));
    picture.rows = screens * Screen::kRows;
    collect(root->children, picture, "");
    return picture;
}

// Every cell's background, and every non-blank character in its cell and
// colour, with nothing else drawn; the first few cells that differ.
void expectScreens(const Picture& picture, const std::vector<Screen>& screens) {
    ASSERT_EQ(picture.rows, static_cast<int>(screens.size()) * Screen::kRows);
    std::vector<std::string> wrong;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < screens.size(); ++i)
        for (int row = 1; row <= Screen::kRows; ++row)
            for (int col = 1; col <= Screen::kCols; ++col) {
                const Screen& screen = screens[i];
                const Cell& cell = screen.at(row, col);
                const int pictureRow = static_cast<int>(i) * Screen::kRows + row;
                const std::string where = "row " + std::to_string(pictureRow) + " column " + std::to_string(col);
                const std::string background = hexColour(screen.colourOf(cell.bg));
                if (picture.backgroundAt(pictureRow, col) != background)
                    wrong.push_back(where + ": background " + picture.backgroundAt(pictureRow, col) + ", not " +
                                    background);
                if (cell.ch == ' ') continue;
                ++characters;
                const std::string character = cp865ToUtf8(Text(1, static_cast<char>(cell.ch)));
                const std::string colour = hexColour(screen.colourOf(cell.fg));
                const auto found = picture.glyphs.find({pictureRow, col});
                if (found == picture.glyphs.end() || found->second.size() != 1 || found->second[0].text != character ||
                    found->second[0].fill != colour)
                    wrong.push_back(where + ": not one " + character + " in " + colour);
            }
    EXPECT_EQ(picture.glyphs.size(), characters) << "a character where the screen has none";
    wrong.resize(std::min<std::size_t>(wrong.size(), 5));
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

// The viewer's data with texts that XML must escape, at A11 (oval) and A20
// (frame) of value 4ø, printing 1.
void writeEscapingData(ViewerFixture& viewer) {
    std::vector<Text> frames = viewerFrameSection();
    frames.insert(frames.begin() + 4, frameLine("A 20", " ", ' ', "<&", "\"'>&"));
    std::vector<FixtureBlock> blocks = viewerBlocks();
    blocks[0].lines.insert(blocks[0].lines.begin() + 3, ovalLine("A 11", ' ', "<&", "'\">"));
    viewer.state.dataFile.close();
    writeLoaderDataFile(viewer.state.dataFilePath(), frames, blocks);
    viewer.state.dataFile.open(viewer.state.dataFilePath(), DataFile::Mode::readOnly);
}

// The data of a case: the escaping data, or the data compiled from source.
void writeCaseData(ViewerFixture& viewer, std::string_view source) {
    if (source.empty())
        writeEscapingData(viewer);
    else
        viewer.useSource(source);
}

// The screen the viewer shows after the keys, in the program's palette.
Screen viewerScreen(std::string_view value, std::string_view printing, const KeyScript& keys,
                    std::string_view source) {
    ViewerFixture viewer;
    writeCaseData(viewer, source);
    setProgramPalette(viewer.console.screen());
    viewer.open(value, printing, keys);
    return viewer.screen();
}

TEST(SchemaPicture, ShowsEveryCellOfTheViewersScreenInItsColours) {
    struct Case {
        std::string args;
        std::string_view value;
        const char* printing;
        std::vector<KeyScript> keysPerScreen;                 // the viewer's keys for each screen, top first
        std::string_view source = "";                         // "" for the escaping data
    };
    const Case cases[] = {
        {"--value 4ø --printing 1 --sheets both", "4ø"_cp, "1", {{}, {"b"}}},
        {"--value 4ø --printing 1 --frames --sheet B", "4ø"_cp, "1", {{"r", "b"}}},
        {"--value 4ø --printing 1 --frames --sheets both", "4ø"_cp, "1", {{"r"}, {"r", "b"}}},
        {"--value 16ø --printing 8 --sheets both", "16ø"_cp, "8", {{}}},  // a single sheet is all there is
        // Sheet B reached through the redraws, each building on the last.
        {"--value 4ø --printing 2 --sheet B", "4ø"_cp, "2", {{"b"}}, kBuildingOnSource},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ViewerFixture viewer;  // for its folder
        writeCaseData(viewer, c.source);
        std::string err;
        ASSERT_EQ(runTool(viewer.dir, "schema RMO-304.DAT " + c.args + " --svg out.svg", &err), 0) << err;
        EXPECT_EQ(err, "");
        std::vector<Screen> screens;
        for (const KeyScript& keys : c.keysPerScreen)
            screens.push_back(viewerScreen(c.value, c.printing, keys, c.source));
        const Picture picture = readPicture(viewer.dir.read("out.svg"), static_cast<int>(screens.size()));
        expectScreens(picture, screens);
    }
}

TEST(SchemaPicture, TheTitleIsInTheValuesStampColour) {
    ViewerFixture viewer;
    ASSERT_EQ(runTool(viewer.dir, "schema RMO-304.DAT --value 4ø --printing 1 --svg out.svg"), 0);
    const Picture picture = readPicture(viewer.dir.read("out.svg"), 1);
    // 4ø's centre colour is EGA 17; the title bar is light grey.
    const auto title = picture.glyphs.find({1, 11});
    ASSERT_NE(title, picture.glyphs.end());
    EXPECT_EQ(title->second[0].text, "4");
    EXPECT_EQ(title->second[0].fill, "#0055aa");
    EXPECT_EQ(picture.backgroundAt(1, 11), "#aaaaaa");
}

bool isCharacterDevice(const char* path) {
    struct stat there {};
    return ::lstat(path, &there) == 0 && S_ISCHR(there.st_mode);
}

TEST(SchemaPicture, WritesNothingWhenRefused) {
    ViewerFixture viewer;
    viewer.dir.write("keep.svg", "old picture");
    std::filesystem::create_directory(viewer.dir / "folder");
    std::filesystem::create_symlink("keep.svg", viewer.dir / "link.svg");
    ASSERT_TRUE(isCharacterDevice("/dev/null"));
    const std::string printing = "schema RMO-304.DAT --value 4ø --printing 1 --svg ";
    struct Case {
        std::string args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"schema RMO-304.DAT --value 6s --printing 1 --svg keep.svg", 2, "unknown value '6s'"},
        {"schema RMO-304.DAT --value 4ø --printing 131 --svg keep.svg", 2, "has no printing '131'"},
        {"schema RMO-304.DAT --value 4ø --printing 1 --sheets all --svg keep.svg", 2, "--sheets takes both"},
        {printing + "nowhere/out.svg", 1, "nowhere/out.svg: No such file or directory"},
        {printing + "folder", 1, "folder: not a regular file"},
        {printing + "/dev/null", 1, "/dev/null: not a regular file"},
        {printing + "link.svg", 1, "link.svg: not a regular file"},
    };
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(viewer.dir.path()))
            names.push_back(entry.path().lexically_relative(viewer.dir.path()).string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = listing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string err;
        EXPECT_EQ(runTool(viewer.dir, c.args, &err), c.status);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(listing(), before);
        EXPECT_EQ(viewer.dir.read("keep.svg"), "old picture");
        EXPECT_TRUE(std::filesystem::is_symlink(viewer.dir / "link.svg"));
        EXPECT_TRUE(isCharacterDevice("/dev/null"));
    }
}

TEST(SchemaPicture, ARealRendererDrawsTheDemonstrationDatasBothSheets) {
    if (runChild({"sh", "-c", "command -v rsvg-convert"}).status != 0) GTEST_SKIP() << "rsvg-convert is not installed";
    const std::filesystem::path demo = std::filesystem::path(DOVUDIR_BUILD_DIR) / "demo" / "RMO-304.DAT";
    if (!std::filesystem::exists(demo)) GTEST_SKIP() << "the demonstration data is not built";
    TempDir dir;
    std::filesystem::copy_file(demo, dir / "RMO-304.DAT");
    ASSERT_EQ(runTool(dir, "schema RMO-304.DAT --value 4ø --printing 12 --frames --sheets both --svg plates.svg"), 0);
    std::string err;
    ChildResult rendered = runChild({"rsvg-convert", "plates.svg", "-o", "plates.png"}, dir.path());
    err = rendered.out + rendered.err;
    ASSERT_EQ(rendered.status, 0) << err;
    EXPECT_EQ(err, "");
    // A PNG of the picture's size: 80 columns, two screens of 25 rows.
    const std::string png = dir.read("plates.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto bigEndian = [&](std::size_t at) {
        std::uint32_t n = 0;
        for (std::size_t i = 0; i < 4; ++i) n = n << 8 | static_cast<unsigned char>(png[at + i]);
        return n;
    };
    const Picture picture = readPicture(dir.read("plates.svg"), 2);
    EXPECT_EQ(bigEndian(16), static_cast<std::uint32_t>(picture.width));
    EXPECT_EQ(bigEndian(20), static_cast<std::uint32_t>(picture.height));
}

// What a page shows: its size, the fills of its rectangles and its texts in
// document order (the screen's characters row by row).
struct Page {
    std::string width, height;
    std::vector<std::string> rectFills;
    std::vector<std::pair<std::string, std::string>> texts;  // text, fill
};

void collectPage(xmlNode* node, Page& page) {
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        const std::string name = reinterpret_cast<const char*>(node->name);
        if (name == "rect") page.rectFills.push_back(attribute(node, "fill"));
        if (name == "text") {
            xmlChar* content = xmlNodeGetContent(node);
            page.texts.emplace_back(reinterpret_cast<const char*>(content), attribute(node, "fill"));
            xmlFree(content);
        }
        collectPage(node->children, page);
    }
}

Page readPage(const std::string& xml) {
    Page page;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "page.svg", nullptr, XML_PARSE_NONET), xmlFreeDoc);
    if (!doc) {
        ADD_FAILURE() << "not well-formed XML";
        return page;
    }
    xmlNode* root = xmlDocGetRootElement(doc.get());
    page.width = attribute(root, "width");
    page.height = attribute(root, "height");
    collectPage(root->children, page);
    return page;
}

// The CRC-32 of a file as gzip, a tool that is not ours, records it.
std::string crc32ByGzip(const TempDir& dir, const std::string& file) {
    const ChildResult run = runChild({"sh", "-c", "gzip -c " + file + " | tail -c 8 | head -c 4 | od -An -tx4"}, dir.path());
    std::string hex = run.out;
    hex.erase(std::remove_if(hex.begin(), hex.end(), [](char c) { return c == ' ' || c == '\n'; }), hex.end());
    return hex;
}

std::string today() {
    char day[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(day, sizeof day, "%Y-%m-%d", std::localtime(&now));
    return day;
}

TEST(SchemaPicture, APaperPageHasACaptionInkOnWhiteAMarkLegendAndNoKeyLegend) {
    const std::filesystem::path demo = std::filesystem::path(DOVUDIR_BUILD_DIR) / "demo" / "RMO-304.DAT";
    if (!std::filesystem::exists(demo)) GTEST_SKIP() << "the demonstration data is not built";
    TempDir dir;
    std::filesystem::copy_file(demo, dir / "RMO-304.DAT");
    ASSERT_EQ(runTool(dir, "schema RMO-304.DAT --value 4ø --printing 12 --frames --sheets both --svg page.svg --paper"), 0);
    ASSERT_EQ(runTool(dir, "schema RMO-304.DAT --value 4ø --printing 12 --frames --sheets both --svg screen.svg"), 0);
    const Page page = readPage(dir.read("page.svg"));
    EXPECT_EQ(page.width, "210mm");
    EXPECT_EQ(page.height, "297mm");
    ASSERT_FALSE(page.rectFills.empty());
    EXPECT_EQ(page.rectFills[0], "#ffffff") << "the page itself";
    for (const std::string& fill : page.rectFills) EXPECT_TRUE(fill == "#ffffff" || fill == "none") << fill;
    ASSERT_FALSE(page.texts.empty());
    ASSERT_GE(page.texts.size(), 2u);
    EXPECT_EQ(page.texts[0].first, "4ø tryk 12, A-ark og B-ark, Rammeskema RM/RF");
    // The data file by its content, which a copy keeps, and the day of drawing, not the file's.
    std::filesystem::last_write_time(dir / "RMO-304.DAT", std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    ASSERT_EQ(runTool(dir, "schema RMO-304.DAT --value 4ø --printing 12 --frames --sheets both --svg page.svg --paper"), 0);
    const Page copied = readPage(dir.read("page.svg"));
    const std::string crc = crc32ByGzip(dir, "RMO-304.DAT");
    ASSERT_EQ(crc.size(), 8u);
    const std::string source = "RMO-304.DAT: " + std::to_string(std::filesystem::file_size(demo)) + " bytes, CRC-32 " + crc + "; tegnet ";
    EXPECT_EQ(copied.texts.at(1).first, source + today());
    EXPECT_EQ(page.texts[1].first, copied.texts.at(1).first);
    auto glyphs = [](const Page& p) {
        std::string all;
        for (const auto& text : p.texts) all += text.first;
        return all;
    };
    EXPECT_EQ(glyphs(page).find("Exit"), std::string::npos) << "no key legend";
    EXPECT_NE(glyphs(readPage(dir.read("screen.svg"))).find("Exit"), std::string::npos) << "the screen keeps it";
    // Emphasised marks stay red on paper; the others print dark enough to read.
    EXPECT_TRUE(std::any_of(page.texts.begin(), page.texts.end(), [](const auto& t) { return t.second == "#cc0000"; }));
    auto darkEnough = [](const std::string& fill) {
        if (fill == "#cc0000") return true;
        const unsigned long rgb = std::stoul(fill.substr(1), nullptr, 16);
        const unsigned long r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        return r == g && g == b && r <= 0x55;
    };
    ASSERT_EQ(runTool(dir, "schema RMO-304.DAT --value 4ø --printing 12 --sheets both --svg ovals.svg --paper"), 0);
    for (const Page& schema : {page, readPage(dir.read("ovals.svg"))})
        for (const auto& [text, fill] : schema.texts) {
            if (text == "↑" || text == "↓") {
                EXPECT_TRUE(darkEnough(fill)) << text << " in " << fill;
            }
        }
    // Every cell's text is one text element, a frame type as much as the
    // title's words, so that a viewer finds and copies it whole.
    auto holds = [&](const std::string& text) {
        return std::any_of(page.texts.begin(), page.texts.end(), [&](const auto& t) { return t.first == text; });
    };
    EXPECT_TRUE(holds("8D"));
    EXPECT_TRUE(holds("5D1"));
    EXPECT_TRUE(holds("4 øre tryk 12 A-ark"));
    // The legend says what each mark means.
    for (const char* legend : {"ret ramme", "omvendt ramme", "ukendt eller usikker oval eller ramme",
                               "ramme med anmærkning i data", "arkets margin i pilens retning"})
        EXPECT_TRUE(holds(legend)) << legend;
    for (const char* mark : {"↑", "↓", "░", "*", "vm→ ←vm"}) EXPECT_TRUE(holds(mark)) << mark;

    if (runChild({"sh", "-c", "command -v rsvg-convert"}).status != 0) GTEST_SKIP() << "rsvg-convert is not installed";
    ChildResult rendered = runChild({"rsvg-convert", "page.svg", "-o", "page.png"}, dir.path());
    EXPECT_EQ(rendered.status, 0) << rendered.err;
    EXPECT_EQ(dir.read("page.png").substr(1, 3), "PNG");
}

}  // namespace
}  // namespace dovudir::test
