#pragma once
// Printings after whose frame-setting line the loader forgets which setting
// it read last, so that the next such line reads its setting afresh even
// under the same name.

#include <string_view>

namespace dovudir {

// True for the printing of value whose lines the loader is reading (its
// label is the loader's nextLabel while they are read).
bool rereadsFrameSetAfter(std::string_view value, std::string_view printing);

}  // namespace dovudir
