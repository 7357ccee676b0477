#pragma once
// The schema viewer's own state.

namespace dovudir {

// The sheet shown; a single sheet has no A or B to choose. The numbers are
// those the loader's margin side uses for the sheets.
enum class Sheet { single = 0, a = 1, b = 2 };
enum class SchemaKind { oval = 0, frame = 1 };

struct SchemaView {
    Sheet sheet = Sheet::single;
    SchemaKind schemaKind = SchemaKind::oval;
    int fromNumber = 0;  // the printing the pass is to reach, and the last it reads
    int toNumber = 0;
};

}  // namespace dovudir
