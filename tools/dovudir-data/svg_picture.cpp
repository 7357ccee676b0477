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

}  // namespace

void addTextRuns(std::string& svg, const Screen& screen, int top, int lastRow, const InkOf& ink) {
    auto blank = [](const Cell& cell) { return cell.ch == ' ' || cell.ch == 0; };
    auto sameColours = [](const Cell& a, const Cell& b) { return a.fg == b.fg && a.bg == b.bg; };
    for (int row = 1; row <= lastRow; ++row) {
        int col = 1;
        while (col <= Screen::kCols) {
            const Cell& first = cellAt(screen, row, col);
            if (blank(first)) {
                ++col;
                continue;
            }
            // The run: its last character stands before two blanks, a change
            // of colours or the row's end.
            int end = col;
            for (int next = col + 1; next <= Screen::kCols; ++next) {
                const Cell& cell = cellAt(screen, row, next);
                if (!sameColours(cell, first)) break;
                if (!blank(cell)) {
                    end = next;
                    continue;
                }
                if (next == Screen::kCols || blank(cellAt(screen, row, next + 1)) ||
                    !sameColours(cellAt(screen, row, next + 1), first))
                    break;
            }
            svg += "<text y=\"" + std::to_string(top + (row - 1) * kSvgCellHeight + kBaseline) + "\" fill=\"" +
                   ink(row, first) + "\">";
            for (int c = col; c <= end; ++c)
                svg += "<tspan x=\"" + std::to_string((c - 1) * kSvgCellWidth + kSvgCellWidth / 2) + "\">" +
                       escapedForXml(cp865ToUtf8(std::string(1, static_cast<char>(cellAt(screen, row, c).ch)))) +
                       "</tspan>";
            svg += "</text>\n";
            col = end + 1;
        }
    }
}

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
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const Screen& screen = screens[i];
        addTextRuns(svg, screen, static_cast<int>(i) * Screen::kRows * kSvgCellHeight, Screen::kRows,
                    [&](int, const Cell& cell) { return hexColour(screen.colourOf(cell.fg)); });
    }
    return svg + "</g>\n</svg>\n";
}

}  // namespace dovudir
