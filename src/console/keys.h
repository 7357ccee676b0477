#pragma once
// Keys as the program reads them: an ordinary key is its code page 865
// byte, an extended key is byte 0 followed by its PC scan code.

#include <string>

namespace dovudir::keys {

inline std::string extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

inline const std::string up = extended(72);
inline const std::string down = extended(80);
inline const std::string left = extended(75);
inline const std::string right = extended(77);
inline const std::string home = extended(71);
inline const std::string end = extended(79);
inline const std::string pageUp = extended(73);
inline const std::string pageDown = extended(81);
inline const std::string insert = extended(82);
inline const std::string del = extended(83);
inline const std::string f1 = extended(59);
inline const std::string f2 = extended(60);
inline const std::string f3 = extended(61);
inline const std::string shiftTab = extended(15);
inline const std::string altI = extended(23);
inline const std::string altS = extended(31);

inline const std::string esc = "\x1b";
inline const std::string enter = "\r";
inline const std::string backspace = "\b";
inline const std::string tab = "\t";

}  // namespace dovudir::keys
