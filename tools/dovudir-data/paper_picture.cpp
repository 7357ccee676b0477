#include "paper_picture.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "svg_picture.h"

namespace dovudir {

namespace {

// The page in tenths of a millimetre.
constexpr int kPageWidth = 2100, kPageHeight = 2970, kMargin = 150, kCaptionHeight = 120;
constexpr int kLegendRow = Screen::kRows;
constexpr int kRedIndex = 4, kValueColourIndex = 5;
constexpr std::string_view kRed = "#cc0000";

// The ink of each screen colour: black for what the screen draws black or
// light on dark, dark greys for its greys, so that the orientation marks
// print as clearly as the texts beside them.
std::string inkOf(const Screen& screen, int index) {
    static constexpr std::array<std::uint32_t, 16> kInk = {0x000000, 0x000000, 0x444444, 0x444444, 0, 0,
                                                           0x000000, 0x000000, 0x444444, 0x000000, 0x000000,
                                                           0x000000, 0x000000, 0x000000, 0x000000, 0x000000};
    if (index == kRedIndex) return std::string(kRed);
    if (index == kValueColourIndex) return hexColour(screen.colourOf(kValueColourIndex));
    return hexColour(kInk[static_cast<std::size_t>(index) % kInk.size()]);
}

// What the marks of a schema mean, below the screens.
struct LegendEntry {
    std::string_view marks;  // in the schema's monospace font
    std::string_view meaning;
    std::string_view ink;    // of the marks
};
constexpr std::array<LegendEntry, 7> kLegend = {{
    {"↑", "ret ramme", "#444444"},
    {"↓", "omvendt ramme", "#444444"},
    {"T U", "tyk ret, tyk omvendt ramme", "#444444"},
    {"*", "ramme med anmærkning i data", kRed},
    {"↑ ↓ T U", "rødt: arkets sjældnere rammestilling", kRed},
    {"░", "ukendt eller usikker oval eller ramme", "#000000"},
    {"vm→ ←vm", "arkets margin i pilens retning", "#000000"},
}};
constexpr int kLegendLine = 48, kLegendColumnWidth = 900, kLegendMarkWidth = 190;

void addLegend(std::string& svg, int top) {
    const std::size_t perColumn = (kLegend.size() + 1) / 2;
    for (std::size_t i = 0; i < kLegend.size(); ++i) {
        const LegendEntry& entry = kLegend[i];
        const int x = kMargin + static_cast<int>(i / perColumn) * kLegendColumnWidth;
        const int y = top + static_cast<int>(i % perColumn) * kLegendLine;
        svg += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
               "\" font-family=\"DejaVu Sans Mono, monospace\" fill=\"" + std::string(entry.ink) + "\">" +
               escapedForXml(std::string(entry.marks)) + "</text>\n";
        svg += "<text x=\"" + std::to_string(x + kLegendMarkWidth) + "\" y=\"" + std::to_string(y) +
               "\" fill=\"#000000\">" + escapedForXml(std::string(entry.meaning)) + "</text>\n";
    }
}

void addScreen(std::string& svg, const Screen& screen) {
    // The grid's outline: rows 3 to 23, columns 11 to 69.
    svg += "<rect x=\"" + std::to_string(10 * kSvgCellWidth) + "\" y=\"" + std::to_string(2 * kSvgCellHeight) +
           "\" width=\"" + std::to_string(59 * kSvgCellWidth) + "\" height=\"" + std::to_string(21 * kSvgCellHeight) +
           "\" fill=\"none\" stroke=\"#999999\"/>\n";
    // The title bar in the screen's value colour reads better black.
    addTextRuns(svg, screen, 0, kLegendRow - 1, [&](int row, const Cell& cell) {
        return row == 1 && cell.fg == kValueColourIndex ? std::string("#000000") : inkOf(screen, cell.fg);
    });
}

}  // namespace

std::string paperPicture(const std::vector<Screen>& screens, const PaperCaption& caption) {
    const int screenWidth = Screen::kCols * kSvgCellWidth;
    const int screenHeight = (kLegendRow - 1) * kSvgCellHeight;
    const double scale = static_cast<double>(kPageWidth - 2 * kMargin) / screenWidth;
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\" "
        "height=\"297mm\" viewBox=\"0 0 " + std::to_string(kPageWidth) + " " + std::to_string(kPageHeight) + "\">\n";
    svg += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(kPageWidth) + "\" height=\"" +
           std::to_string(kPageHeight) + "\" fill=\"#ffffff\"/>\n";
    svg += "<text x=\"" + std::to_string(kMargin) + "\" y=\"" + std::to_string(kMargin + 40) +
           "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"40\" fill=\"#000000\">" +
           escapedForXml(caption.schema) + "</text>\n";
    svg += "<text x=\"" + std::to_string(kMargin) + "\" y=\"" + std::to_string(kMargin + 85) +
           "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"28\" fill=\"#000000\">" +
           escapedForXml(caption.source) + "</text>\n";
    char transform[96];
    double below = kMargin + kCaptionHeight;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const double top = kMargin + kCaptionHeight + static_cast<double>(i) * (screenHeight * scale + kMargin / 2.0);
        std::snprintf(transform, sizeof transform, "translate(%d %.1f) scale(%.4f)", kMargin, top, scale);
        svg += std::string("<g transform=\"") + transform +
               "\" font-family=\"DejaVu Sans Mono, monospace\" font-size=\"16\" text-anchor=\"middle\" "
               "xml:space=\"preserve\">\n";
        addScreen(svg, screens[i]);
        svg += "</g>\n";
        below = top + screenHeight * scale;
    }
    svg += "<g font-family=\"DejaVu Sans, sans-serif\" font-size=\"32\" xml:space=\"preserve\">\n";
    addLegend(svg, static_cast<int>(below) + kMargin / 2);
    return svg + "</g>\n</svg>\n";
}

}  // namespace dovudir
