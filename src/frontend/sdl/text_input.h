// Typed text arrives from the window system as UTF-8; the machine's keyboard delivers Shift-JIS
// (CP932) bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sdl_frontend {

// One Shift-JIS character (one or two bytes) per typed character, in order. Characters without
// a Shift-JIS form and broken UTF-8 are left out: no key of the machine types them.
std::vector<std::string> sjis_characters(std::string_view utf8);

}  // namespace sdl_frontend
