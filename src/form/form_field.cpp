#include "form/form_field.h"

#include <array>

namespace dovudir {

namespace {

struct FieldRow {
    int cursorRow;
    int firstCol, lastCol;  // the stamp rows count their stamps from firstCol
    FieldKind kind;
};

constexpr std::array<FieldRow, 8> kFieldPlaces = {{
    {1, 2, 2, FieldKind::value},
    {2, 2, 2, FieldKind::printingFrom},
    {2, 3, 3, FieldKind::printingTo},
    {4, 1, 3, FieldKind::pos},
    {5, 1, 3, FieldKind::frameOrientation},
    {6, 1, 3, FieldKind::frameType},
    {7, 1, 3, FieldKind::ovalType},
    {8, 1, 3, FieldKind::ofCode},
}};

}  // namespace

std::optional<FormField> fieldAt(int cursorRow, int cursorCol) {
    for (const FieldRow& place : kFieldPlaces)
        if (place.cursorRow == cursorRow && cursorCol >= place.firstCol && cursorCol <= place.lastCol)
            return FormField{place.kind, cursorCol - place.firstCol};
    return std::nullopt;
}

FieldPlace placeOf(FormField field) {
    for (const FieldRow& place : kFieldPlaces)
        if (place.kind == field.kind) return {place.cursorRow, place.firstCol + field.stamp};
    return {0, 0};  // not reached: every kind has its row
}

Text& fieldText(SearchForm& form, FormField field) {
    StampRow& stamp = form.stamps.at(static_cast<std::size_t>(field.stamp));
    switch (field.kind) {
        case FieldKind::value: return form.value;
        case FieldKind::printingFrom: return form.printingFrom;
        case FieldKind::printingTo: return form.printingTo;
        case FieldKind::pos: return stamp.pos;
        case FieldKind::frameOrientation: return stamp.frameOrientation;
        case FieldKind::frameType: return stamp.frameType;
        case FieldKind::ovalType: return stamp.ovalType;
        case FieldKind::ofCode: return stamp.ofCode;
    }
    return form.value;  // not reached: every kind is listed
}

}  // namespace dovudir
