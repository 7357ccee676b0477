#include "schema/printing_entry.h"

#include "schema/schema_tables.h"
#include "search/value_catalogue.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

bool inRange(std::string_view printing, std::string_view lastPrinting) {
    const double number = numberOf(printing);
    return number >= 1 && number <= numberOf(lastPrinting);
}

}  // namespace

std::optional<Text> typedPrinting(std::string_view value, std::string_view typed, std::string_view lastPrinting) {
    if (!inRange(typed, lastPrinting)) return std::nullopt;
    // Removing the spaces can make a larger number of the text: "13 1" is 131.
    Text printing = normalizeTypedPrinting(value, typed);
    if (!inRange(printing, lastPrinting)) return std::nullopt;
    return printing;
}

bool choosePrinting(const SchemaParts& parts, std::string_view lastPrinting, std::string_view typed) {
    std::optional<Text> printing = typedPrinting(parts.value, typed, lastPrinting);
    if (!printing) return false;
    parts.printingFrom = *printing;
    snapPrintingRange(parts.value, parts.printingFrom, parts.printingTo);
    chooseSheet(parts.view, parts.value, parts.printingFrom);
    return true;
}

}  // namespace dovudir
