#pragma once
// The fixed per-printing knowledge of the issue that the schema viewer
// needs (where loading starts is search/start_printing_table.h): which
// printings have one sheet, captions, typed-printing rules, the
// renumbered frame settings and two corrections of known data faults.
// Every table is keyed by exact, case-sensitive text.

#include <optional>
#include <span>
#include <string_view>

#include "datafile/position_tables.h"
#include "datafile/printing_key.h"
#include "state/schema_view.h"
#include "text/cp865.h"

namespace dovudir {

// True when the printing has a single sheet of 100 positions.
bool isSingleSheet(std::string_view value, std::string_view printing);
// The sheet the viewer starts a printing on: the single sheet, or sheet A.
void chooseSheet(SchemaView& view, std::string_view value, std::string_view printing);

// The text shown after " tryk " in the viewer's title.
Text printingCaption(std::string_view value, std::string_view printing);

// True when the viewer loads one more printing on top of the one reached.
bool needsExtraLoad(std::string_view value, std::string_view printing);

// The printing text for what the user typed in the viewer: lower case,
// spaces removed, reduced to its number unless it is a kept label, then
// mapped to the sub-printing that number stands for.
Text normalizeTypedPrinting(std::string_view value, std::string_view typed);

// True when a typed printing is shown under a sub-printing's label instead
// ("10" of "8ø" is "9b-10").
bool hasSubPrintingLabel(std::string_view value, std::string_view printing);

// The printings whose text is a label of its own (sub-printings).
std::span<const PrintingKey> keptLabels();

// Frame settings that the data file numbers differently from the schema.
Text renumberFrameSetName(std::string_view name);
Text renumberRf(std::string_view rf);

// "4 øre", "2 skilling", "1 cent"; "" for a value without a known currency.
Text valueCaption(std::string_view value);

// Corrections of the frame table the viewer applies after loading.
void applyViewerDataPatches(FrameTable& frames, std::string_view value, std::string_view printing);
// The OF text the oval schema shows instead of the table's, if any.
std::optional<Text> displayedOfOverride(std::string_view value, std::string_view printing, int position);

}  // namespace dovudir
