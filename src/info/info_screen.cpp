/*
 * Paints a full screen of help text, waits for one key and then returns. The text lies in a
 * constant table of rows, which showInfoScreen writes from top to bottom before it adds the two
 * bottom rows itself. Palette entry 1 is changed before anything is drawn and set back after the
 * key, while the cleared screen and the hidden cursor are left for the caller to draw over.
 */
#include "info/info_screen.h"

#include <array>
#include <string_view>

#include "console/console.h"

namespace dovudir {

namespace {

// The row counts from 1, as the screen does. The foreground is a colour number, so lines with 1
// follow the palette change made in showInfoScreen and lines with 0 or 4 do not.
struct PageLine {
    int row;
    int foreground;
    std::string_view text;
};

// No line is longer than 79 characters, so the page never wraps or scrolls.
constexpr std::array<PageLine, 23> kPage = {{
    {1, 4, " RMODATA   Program til positionsbestemmelse af mærker fra den tofarvede udgave."_cp},
    {2, 1, " Med tastaturets pile flyttes markør hen til de oplysninger som ønskes indlæst."_cp},
    {3, 1, " Indlæs først værdi, eksempelvis 2s, 4ø eller 10c. (Mus kan ikke anvendes)."_cp},
    {4, 1, " Ret eventuelt fra og til hvilke tryk, som ønskes gennemsøgt, (skriv kun tal)."_cp},
    {5, 1, " Tryk på F1, F2 eller F3 for henholdsvis enkeltmærke, parstykke eller 3-stribe."_cp},
    {6, 4, " Udfor Pos kan lodret række angives (1-0). Eller ø el. n (øvre el. nedre række)"_cp},
    {7, 4, " Udfor ↕ kan rammestilling angives (R,O,T,U for hhv. ret/omv./tyk-ret/tyk-omv.)"_cp},
    {8, 4, " Udfor RM kan rammetype angives, eksempelvis 5D, (men ikke undertyper som 5D1)."_cp},
    {9, 4, " Udfor OM kan ovaltype angives, eksempelvis 2, (men ikke undertyper som 2a)."_cp},
    {10, 4, " Ingen af disse oplysninger kræves. Man udfylder kun, hvad man ved."_cp},
    {11, 4, " En oplysning kan slettes ved tryk på . (punktum). Alle kan slettes med <Tab>."_cp},
    {12, 4, " Udfor OM/RM kan også skrives - (minus). I så fald søges efter pos. uden OM/RM."_cp},
    {13, 4, " Eller der kan skrives * (stjerne). I så fald søges efter pos. med OM/RM."_cp},
    {14, 1, " I en del tryk er nogle ovaler ukendte. Søges der efter en bestemt ovalttype,"_cp},
    {15, 1, " medtages ukendte også. Hvis dette ikke ønskes, kan det slås fra ved tryk på §."_cp},
    {16, 4, " Søgningen startes ved tryk på <Retur>, hvorefter eventuelle resultater vises,"_cp},
    {17, 4, " (dog max 300). \"Ukendte ovaler\" vil i kolonnen for OM blive markeret med ?"_cp},
    {18, 0, " Skemaer: Ved tryk på Alt-S fås skemaer for de enkelte tryk."_cp},
    {19, 0, " Tryk T for ændring af tryk (afslut med Return)."_cp},
    {20, 0, " Tryk A hhv. B for A-ark hhv. B-ark."_cp},
    {21, 0, " Tryk O hhv. R for ovalskema hhv. rammeskema.    Tryk Esc for returnering."_cp},
    {22, 4, " Program og data må frit kopieres til privat brug, men må aldrig sælges videre."_cp},
    {23, 4, " Al anvendelse er på eget ansvar. Check selv for virus. Ingen support."_cp},
}};

constexpr std::string_view kCopyright = " Udviklet af og for samlere af de tofarvede mærker. Data opdateret januar 2012"_cp;

}  // namespace

void showInfoScreen(Console& console) {
    Screen& screen = console.screen();
    // The page's ordinary text is blue while it shows; the form needs black.
    screen.setPalette(1, 1);
    screen.showCursor(false);
    screen.setColour(1, 7);
    screen.clear();
    for (const PageLine& line : kPage) {
        screen.setForeground(line.foreground);
        screen.writeAt(line.row, 1, line.text);
    }
    screen.setForeground(1);
    screen.writeAt(24, 1, kCopyright);

    screen.setColour(7, 2);
    // The bar of 80 blanks has to come before the prompt, or it would wipe it. The prompt's 29
    // characters then take columns 25 to 53.
    screen.writeAt(25, 1, Text(80, ' '));
    screen.writeAt(25, 25, "- Press any key to continue -");

    // The key is used up here and its value dropped, so it never reaches the form's key loop: Esc
    // closes the page instead of ending the program.
    console.readKey();  // any key, extended keys included

    // Only after the wait, since an earlier change would recolour the page while it is still being
    // read.
    screen.setPalette(1, 0);
}

}  // namespace dovudir
