#include "datatool/position_line.h"

#include "text/text_helpers.h"

namespace dovudir {

Text positionLine(std::string_view code, char combine, char orientation, char mark, std::string_view type,
                  std::string_view ofOrRf) {
    return padRight(code, 5) + combine + orientation + mark + "  " + padRight(type, 4) + "    " + padRight(ofOrRf, 6);
}

}  // namespace dovudir
