#pragma once
// The texts a schema cell and the frame setting caption are made of, from
// the entries of the position tables.

#include <string_view>

#include "datafile/position_tables.h"
#include "state/schema_view.h"
#include "text/cp865.h"

namespace dovudir {


struct OrientationMark {
    Text text;  // "" writes nothing, and the cell's text moves one column left
    bool emphasised = false;
};

// True when more than half of the shown sheet's frames are inverted, unless
// the setting is one of the "44" settings, whose marks keep their usual sense.
bool hasInvertedMajority(const FrameTable& frames, int firstPosition, std::string_view frameSetWanted);

// The first-column mark of a cell; the minority orientation is emphasised,
// as are the marked frames.
OrientationMark orientationMark(const FrameEntry& frame, bool invertedMajority);

// The four-character OM or RM text; shaded cells fill their blanks.
Text fourCharText(std::string_view source, bool shaded);

// Shading of a cell: an unknown frame always, an unknown oval only in the
// oval schema.
bool isShaded(SchemaKind kind, const OvalEntry& oval, const FrameEntry& frame);

// The five-character OF text of the oval schema's second line.
Text ofCellText(std::string_view of);
// The five-character RF text of the frame schema's second line.
Text rfCellText(std::string_view rf);

// The setting's name as the title shows it: renumbered, with its sheet
// letter, which goes before a grave accent.
Text settingCaption(std::string_view frameSetName, Sheet sheet);

}  // namespace dovudir
