#include "state/search_form.h"

namespace dovudir {

void resetStampRows(SearchForm& form) {
    for (StampRow& stamp : form.stamps) {
        stamp.pos = stamp.frameOrientation = stamp.frameType = stamp.ovalType = stamp.ofCode = Text(kEmptyMark);
    }
}

void placeCursorOnValueField(FormCursor& cursor) {
    cursor.cursorCol = 2;
    cursor.cursorRow = 1;
    cursor.markerRow = cursor.prevMarkerRow = 2;
    cursor.markerCol = cursor.prevMarkerCol = 13;
}

}  // namespace dovudir
