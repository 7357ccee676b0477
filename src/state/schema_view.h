#pragma once
// The schema viewer's own state.

namespace dovudir {

struct SchemaView {
    int sheet = 0;       // 0 single sheet, 1 sheet A, 2 sheet B
    int schemaKind = 0;  // 0 oval schema, 1 frame schema
    int titleEndCol = 0;
    int invertedMajority = 0;
    int fromNumber = 0;  // the printing the pass is to reach, and the last it reads
    int toNumber = 0;
};

}  // namespace dovudir
