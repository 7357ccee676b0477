#include "paper_picture.h"

#include <array>
#include <cstdio>

#include "svg_picture.h"

namespace dovudir {

namespace {

// The page in tenths of a millimetre.
constexpr int kPageWidth = 2100, kPageHeight = 2970, kMargin = 150, kCaptionHeight = 80;
constexpr int kLegendRow = Screen::kRows;
constexpr int kRedIndex = 4, kValueColourIndex = 5;

// The ink of each screen colour: black for what the screen draws black or
// light on dark, greys for its greys.
std::string inkOf(const Screen& screen, int index) {
    static constexpr std::array<std::uint32_t, 16> kInk = {0x000000, 0x000000, 0x555555, 0x777777, 0, 0,
                                                           0x000000, 0x000000, 0x555555, 0x000000, 0x000000,
                                                           0x000000, 0x000000, 0x000000, 0x000000, 0x000000};
    if (index == kRedIndex) return "#cc0000";
    if (index == kValueColourIndex) return hexColour(screen.colourOf(kValueColourIndex));
    return hexColour(kInk[static_cast<std::size_t>(index) % kInk.size()]);
}

void addScreen(std::string& svg, const Screen& screen, int top) {
    // The grid's outline: rows 3 to 23, columns 11 to 69.
    svg += "<rect x=\"" + std::to_string(10 * kSvgCellWidth) + "\" y=\"" + std::to_string(top + 2 * kSvgCellHeight) +
           "\" width=\"" + std::to_string(59 * kSvgCellWidth) + "\" height=\"" + std::to_string(21 * kSvgCellHeight) +
           "\" fill=\"none\" stroke=\"#999999\"/>\n";
    for (int row = 1; row < kLegendRow; ++row)
        for (int col = 1; col <= Screen::kCols; ++col) {
            const Cell& cell = screen.cells()[static_cast<std::size_t>((row - 1) * Screen::kCols + (col - 1))];
            if (cell.ch == ' ' || cell.ch == 0) continue;
            // The title bar in the screen's value colour reads better black.
            const std::string ink = row == 1 && cell.fg == kValueColourIndex ? "#000000" : inkOf(screen, cell.fg);
            svg += "<text x=\"" + std::to_string((col - 1) * kSvgCellWidth + kSvgCellWidth / 2) + "\" y=\"" +
                   std::to_string(top + (row - 1) * kSvgCellHeight + 15) + "\" fill=\"" + ink + "\">" +
                   escapedForXml(cp865ToUtf8(std::string(1, static_cast<char>(cell.ch)))) + "</text>\n";
        }
}

}  // namespace

std::string paperPicture(const std::vector<Screen>& screens, const std::string& caption) {
    const int screenWidth = Screen::kCols * kSvgCellWidth;
    const int screenHeight = (kLegendRow - 1) * kSvgCellHeight;
    const double scale = static_cast<double>(kPageWidth - 2 * kMargin) / screenWidth;
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\" "
        "height=\"297mm\" viewBox=\"0 0 " + std::to_string(kPageWidth) + " " + std::to_string(kPageHeight) + "\">\n";
    svg += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(kPageWidth) + "\" height=\"" +
           std::to_string(kPageHeight) + "\" fill=\"#ffffff\"/>\n";
    svg += "<text x=\"" + std::to_string(kMargin) + "\" y=\"" + std::to_string(kMargin + kCaptionHeight / 2) +
           "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"40\" fill=\"#000000\">" + escapedForXml(caption) +
           "</text>\n";
    char transform[96];
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const double top = kMargin + kCaptionHeight + static_cast<double>(i) * (screenHeight * scale + kMargin / 2.0);
        std::snprintf(transform, sizeof transform, "translate(%d %.1f) scale(%.4f)", kMargin, top, scale);
        svg += std::string("<g transform=\"") + transform +
               "\" font-family=\"DejaVu Sans Mono, monospace\" font-size=\"16\" text-anchor=\"middle\" "
               "xml:space=\"preserve\">\n";
        addScreen(svg, screens[i], 0);
        svg += "</g>\n";
    }
    return svg + "</svg>\n";
}

}  // namespace dovudir
