#include <gtest/gtest.h>

#include "console/keys.h"
#include "info/info_screen.h"
#include "text/text_helpers.h"
#include "support/form_harness.h"

namespace dovudir {
namespace {

using test::FormHarness;

// The page as it must read, and each row's text colour.
const std::vector<std::pair<int, std::string>> kPage = {
    {4, " RMODATA   Program til positionsbestemmelse af mærker fra den tofarvede udgave."},
    {1, " Med tastaturets pile flyttes markør hen til de oplysninger som ønskes indlæst."},
    {1, " Indlæs først værdi, eksempelvis 2s, 4ø eller 10c. (Mus kan ikke anvendes)."},
    {1, " Ret eventuelt fra og til hvilke tryk, som ønskes gennemsøgt, (skriv kun tal)."},
    {1, " Tryk på F1, F2 eller F3 for henholdsvis enkeltmærke, parstykke eller 3-stribe."},
    {4, " Udfor Pos kan lodret række angives (1-0). Eller ø el. n (øvre el. nedre række)"},
    {4, " Udfor ↕ kan rammestilling angives (R,O,T,U for hhv. ret/omv./tyk-ret/tyk-omv.)"},
    {4, " Udfor RM kan rammetype angives, eksempelvis 5D, (men ikke undertyper som 5D1)."},
    {4, " Udfor OM kan ovaltype angives, eksempelvis 2, (men ikke undertyper som 2a)."},
    {4, " Ingen af disse oplysninger kræves. Man udfylder kun, hvad man ved."},
    {4, " En oplysning kan slettes ved tryk på . (punktum). Alle kan slettes med <Tab>."},
    {4, " Udfor OM/RM kan også skrives - (minus). I så fald søges efter pos. uden OM/RM."},
    {4, " Eller der kan skrives * (stjerne). I så fald søges efter pos. med OM/RM."},
    {1, " I en del tryk er nogle ovaler ukendte. Søges der efter en bestemt ovalttype,"},
    {1, " medtages ukendte også. Hvis dette ikke ønskes, kan det slås fra ved tryk på §."},
    {4, " Søgningen startes ved tryk på <Retur>, hvorefter eventuelle resultater vises,"},
    {4, " (dog max 300). \"Ukendte ovaler\" vil i kolonnen for OM blive markeret med ?"},
    {0, " Skemaer: Ved tryk på Alt-S fås skemaer for de enkelte tryk."},
    {0, " Tryk T for ændring af tryk (afslut med Return)."},
    {0, " Tryk A hhv. B for A-ark hhv. B-ark."},
    {0, " Tryk O hhv. R for ovalskema hhv. rammeskema.    Tryk Esc for returnering."},
    {4, " Program og data må frit kopieres til privat brug, men må aldrig sælges videre."},
    {4, " Al anvendelse er på eget ansvar. Check selv for virus. Ingen support."},
    {1, " Udviklet af og for samlere af de tofarvede mærker. Data opdateret januar 2012"},
};

std::string padded(const std::string& utf8) { return cp865ToUtf8(padRight(utf8ToCp865(utf8), 80)); }

TEST(InfoScreen, ShowsThePageWordForWordInBlue) {
    FormHarness harness;
    harness.standardForm();
    harness.console.keepAllFrames();
    harness.press({keys::altI, "x"});
    ASSERT_EQ(harness.console.frames().size(), 3u);  // form, page, form again
    const Screen& page = harness.console.frames()[1];

    for (int row = 1; row <= 24; ++row) {
        SCOPED_TRACE(row);
        const auto& [foreground, text] = kPage[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(cp865ToUtf8(page.rowText(row)), padded(text));
        EXPECT_LE(utf8ToCp865(text).size(), 79u);
        for (int col = 1; col <= 80; ++col) {
            EXPECT_EQ(page.at(row, col).bg, 7);
            if (page.at(row, col).ch != ' ') {
                EXPECT_EQ(page.at(row, col).fg, foreground) << col;
            }
        }
    }
    EXPECT_EQ(utf8ToCp865(kPage[21].second).size(), 79u);  // the terms: 78 after the blank
    EXPECT_EQ(page.textAt(18, 1, 4), " Ske");
    EXPECT_EQ(cp865ToUtf8(page.rowText(25)), padded(std::string(24, ' ') + "- Press any key to continue -"));
    for (int col = 1; col <= 80; ++col) EXPECT_EQ(page.at(25, col), (Cell{page.at(25, col).ch, 7, 2})) << col;
    EXPECT_EQ(page.palette(1), 1);
    EXPECT_EQ(page.colourOf(1), 0x0000AAu);
    EXPECT_FALSE(page.cursorVisible());

    const Screen& after = harness.console.frames()[2];
    EXPECT_EQ(after.palette(1), 0);
    EXPECT_EQ(after.textAt(2, 6, 5), "Værdi"_cp);
}

TEST(InfoScreen, FormComesBackWithIncludeAndNoListBounds) {
    FormHarness harness;
    harness.standardForm();
    harness.state.results.listedCount = 40;
    harness.press({Text("§"_cp)});
    ASSERT_EQ(harness.console.screen().textAt(15, 5, 5), "Excl.");
    harness.press({keys::altI, keys::f1});  // an extended key ends the page and is not acted on
    EXPECT_EQ(harness.state.form.includeUnknownOvals, 1);
    EXPECT_EQ(harness.state.form.stampCount, 3);
    EXPECT_EQ(harness.state.results.listedCount, -1);
    const Screen& form = harness.console.lastFrame();
    EXPECT_EQ(form.textAt(15, 5, 5), "Incl.");
    EXPECT_EQ(form.at(15, 5).fg, 2);
    EXPECT_EQ(cp865ToUtf8(form.textAt(2, 13, 1)), "►");
    EXPECT_EQ(form.textAt(2, 14, 4), "4ø  "_cp);
}

}  // namespace
}  // namespace dovudir
