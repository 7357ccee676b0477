/*
 * Applies typed keys to the search form one at a time. A key is first added to the cursor's edit
 * buffer; applyFieldEntry then shapes the whole buffer by the rule of the field under the cursor,
 * stores the result in the form and puts back what the next key may extend. The buffer thus
 * carries the state between keys, and typeIntoField drives the same steps for a complete string.
 */
#include "form/field_entry.h"

#include <algorithm>
#include <utility>

#include "form/field_rules.h"
#include "form/form_field.h"

namespace dovudir {

namespace {

// Gives the text that stays pending.
Text storeEntry(const FieldEntryParts& parts, FieldEntryOutcome& outcome, FormField field, const Text& typed) {
    SearchForm& form = parts.form;
    const Text& lastPrinting = parts.catalogue.lastPrinting;
    switch (field.kind) {
        case FieldKind::value: {
            const ValueEntry entry = enterValue(typed);
            form.value = entry.value;
            parts.loader.printingLabel.clear();
            outcome.colours = selectValue(form, parts.catalogue);
            return entry.value;
        }
        case FieldKind::printingFrom:
        case FieldKind::printingTo: {
            const PrintingEntry entry = field.kind == FieldKind::printingFrom
                                            ? enterPrintingFrom(typed, lastPrinting)
                                            : enterPrintingTo(typed, form.printingFrom, lastPrinting);
            // The form gets the ordered range, but the buffer keeps the shaped text. With a last
            // printing of 200 and a lower end of 50, the keys 1, 2, 0 store 50, 50 and 120 as the
            // upper end; were the stored 50 left pending, the second key would make 502.
            form.printingFrom = entry.range.from;
            form.printingTo = entry.range.to;
            return entry.shaped;
        }
        case FieldKind::pos: {
            const std::optional<StampPositions> positions = enterPositions(typed, field.stamp, form.stampCount);
            // One key moves all three stamps; a refused one leaves their positions as they were.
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
    // A position keeps the quotation mark, which enterPositions then refuses.
    if (field.kind != FieldKind::pos) std::replace(typed.begin(), typed.end(), '"', '*');
    return typed;
}

}  // namespace

FieldEntryOutcome applyFieldEntry(const FieldEntryParts& parts) {
    FieldEntryOutcome outcome;
    Text& buffer = parts.cursor.editBuffer;
    if (buffer.empty()) return outcome;
    const std::optional<FormField> field = fieldAt(parts.cursor.cursorRow, parts.cursor.cursorCol);
    // Beside the fields the text changes none.
    const Text pending = field ? storeEntry(parts, outcome, *field, asStored(*field, buffer)) : withLeadingMarks(buffer);

    SearchForm& form = parts.form;
    // Runs after the store, against lastPrinting as it stands then, for entries in other fields
    // too.
    const PrintingRange range = rangeInOrder({form.printingFrom, form.printingTo}, parts.catalogue.lastPrinting);
    form.printingFrom = range.from;
    form.printingTo = range.to;

    // An erase and a "without" mark are complete entries; any other text
    // stays pending so the next key extends it.
    buffer = pending == Text(kEmptyMark) || pending == "÷"_cp ? Text() : pending;
    return outcome;
}

void typeIntoBuffer(FormCursor& cursor, std::string_view typed) {
    Text& buffer = cursor.editBuffer;
    if (buffer == kEmptyMark) buffer = Text(typed);
    else buffer += typed;
}

void typeDot(FormCursor& cursor) {
    // On the OF row, a dot in column kListCol leaves the buffer alone.
    if (cursor.cursorRow != placeOf({FieldKind::ofCode}).cursorRow) cursor.editBuffer = kEmptyMark;  // erases the field
    else if (cursor.cursorCol != kListCol) cursor.editBuffer += ".";
}

TypedEntry typeIntoField(const FieldEntryParts& parts, FormField field, std::string_view keys) {
    const FieldPlace place = placeOf(field);
    FormCursor& cursor = parts.cursor;
    cursor.cursorRow = place.cursorRow;
    cursor.cursorCol = place.cursorCol;
    cursor.editBuffer.clear();
    TypedEntry typed;
    for (const char key : keys) {
        // Grouping comes first, so a comma acts as a dot.
        const char c = keyGroupOf(key);
        if (c == '.') typeDot(cursor);
        else if (static_cast<unsigned char>(c) > ' ') typeIntoBuffer(cursor, std::string_view(&c, 1));
        else continue;
        // Once set, refused stays set, and the remaining keys are still typed.
        if (applyFieldEntry(parts).refused) typed.refused = true;
    }
    // Empties the buffer, so a later key starts a fresh entry.
    typed.shaped = std::exchange(cursor.editBuffer, Text());
    return typed;
}

}  // namespace dovudir
