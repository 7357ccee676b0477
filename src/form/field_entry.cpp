#include "form/field_entry.h"

#include <algorithm>

#include "form/field_rules.h"
#include "search/value_catalogue.h"
#include "state/program_state.h"

namespace dovudir {

namespace {

// Gives the text that stays pending.
Text storeEntry(ProgramState& state, FieldEntryOutcome& outcome, FormField field, const Text& typed) {
    SearchForm& form = state.form;
    const Text& lastPrinting = state.catalogue.lastPrinting;
    switch (field.kind) {
        case FieldKind::value: {
            const ValueEntry entry = enterValue(typed);
            form.value = entry.value;
            state.loader.printingLabel.clear();
            outcome.colours = selectValue(state.form, state.catalogue);
            return entry.value;
        }
        case FieldKind::printingFrom:
        case FieldKind::printingTo: {
            const PrintingEntry entry = field.kind == FieldKind::printingFrom
                                            ? enterPrintingFrom(typed, lastPrinting)
                                            : enterPrintingTo(typed, form.printingFrom, lastPrinting);
            form.printingFrom = entry.range.from;
            form.printingTo = entry.range.to;
            return entry.shaped;
        }
        case FieldKind::pos: {
            const std::optional<StampPositions> positions = enterPositions(typed, field.stamp, form.stampCount);
            if (!positions) outcome.refused = true;
            else
                for (std::size_t k = 0; k < positions->size(); ++k) form.stamps[k].pos = (*positions)[k];
            return Text();  // a position is a complete entry
        }
        default: {
            const StampEntry entry = enterStampText(field.kind, typed);
            if (entry.refused) outcome.refused = true;
            fieldText(form, field) = entry.text;
            return entry.text;
        }
    }
}

// Alt-G brings scan code 34, a quotation mark, which a settings item cannot
// hold; like the key of that character it stands for "*" in a field.
Text asStored(const FormField& field, Text typed) {
    if (field.kind != FieldKind::pos) std::replace(typed.begin(), typed.end(), '"', '*');
    return typed;
}

}  // namespace

FieldEntryOutcome applyFieldEntry(ProgramState& state) {
    FieldEntryOutcome outcome;
    Text& buffer = state.cursor.editBuffer;
    if (buffer.empty()) return outcome;
    const std::optional<FormField> field = fieldAt(state.cursor.cursorRow, state.cursor.cursorCol);
    // Beside the fields the text changes none.
    const Text pending = field ? storeEntry(state, outcome, *field, asStored(*field, buffer)) : withLeadingMarks(buffer);

    SearchForm& form = state.form;
    const PrintingRange range = rangeInOrder({form.printingFrom, form.printingTo}, state.catalogue.lastPrinting);
    form.printingFrom = range.from;
    form.printingTo = range.to;

    // An erase and a "without" mark are complete entries; any other text
    // stays pending so the next key extends it.
    buffer = pending == Text(kEmptyMark) || pending == "÷"_cp ? Text() : pending;
    return outcome;
}

}  // namespace dovudir
