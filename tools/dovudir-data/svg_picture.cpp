#include "svg_picture.h"

#include <cstdio>

namespace dovudir {

namespace {

// The character's baseline sits this far below the top of its cell.
constexpr int kBaseline = 15;
constexpr int kFontSize = 16;

const Cell& cellAt(const Screen& screen, int row, int col) {
    return screen.cells()[static_cast<std::size_t>((row - 1) * Screen::kCols + (col - 1))];
}

// One rectangle per run of cells with the same background on a row.
void addBackgrounds(std::string& svg, const Screen& screen, int top) {
    for (int row = 1; row <= Screen::kRows; ++row) {
        int col = 1;
        while (col <= Screen::kCols) {
            const std::uint32_t colour = screen.colourOf(cellAt(screen, row, col).bg);
            int end = col + 1;
            while (end <= Screen::kCols && screen.colourOf(cellAt(screen, row, end).bg) == colour) ++end;
            svg += "<rect x=\"" + std::to_string((col - 1) * kSvgCellWidth) + "\" y=\"" +
                   std::to_string(top + (row - 1) * kSvgCellHeight) + "\" width=\"" +
                   std::to_string((end - col) * kSvgCellWidth) + "\" height=\"" + std::to_string(kSvgCellHeight) +
                   "\" fill=\"" + hexColour(colour) + "\"/>\n";
            col = end;
        }
    }
}

// Each character centred in its own cell, so the picture keeps the grid
// whatever the font's advance.
void addCharacters(std::string& svg, const Screen& screen, int top) {
    for (int row = 1; row <= Screen::kRows; ++row)
        for (int col = 1; col <= Screen::kCols; ++col) {
            const Cell& cell = cellAt(screen, row, col);
            if (cell.ch == ' ' || cell.ch == 0) continue;
            svg += "<text x=\"" + std::to_string((col - 1) * kSvgCellWidth + kSvgCellWidth / 2) + "\" y=\"" +
                   std::to_string(top + (row - 1) * kSvgCellHeight + kBaseline) + "\" fill=\"" +
                   hexColour(screen.colourOf(cell.fg)) + "\">" +
                   escapedForXml(cp865ToUtf8(std::string(1, static_cast<char>(cell.ch)))) + "</text>\n";
        }
}

}  // namespace

std::string hexColour(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

std::string escapedForXml(const std::string& utf8) {
    std::string out;
    for (char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string svgPicture(const std::vector<Screen>& screens) {
    const int width = Screen::kCols * kSvgCellWidth;
    const int height = static_cast<int>(screens.size()) * Screen::kRows * kSvgCellHeight;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
                      std::to_string(width) + " " + std::to_string(height) + "\">\n";
    svg += "<g shape-rendering=\"crispEdges\">\n";
    for (std::size_t i = 0; i < screens.size(); ++i)
        addBackgrounds(svg, screens[i], static_cast<int>(i) * Screen::kRows * kSvgCellHeight);
    svg += "</g>\n<g font-family=\"DejaVu Sans Mono, monospace\" font-size=\"" + std::to_string(kFontSize) +
           "\" text-anchor=\"middle\" xml:space=\"preserve\">\n";
    for (std::size_t i = 0; i < screens.size(); ++i)
        addCharacters(svg, screens[i], static_cast<int>(i) * Screen::kRows * kSvgCellHeight);
    return svg + "</g>\n</svg>\n";
}

}  // namespace dovudir
