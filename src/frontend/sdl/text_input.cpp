#include "frontend/sdl/text_input.h"

#include "host/charset.h"

namespace sdl_frontend {

std::vector<std::string> sjis_characters(std::string_view utf8) {
  std::vector<std::string> out;
  for (std::string& one : host::cp932_characters(utf8)) {
    if (one.empty()) continue;
    // Control characters are keys of their own (RETURN, TAB ...), never typed text.
    const auto first = static_cast<unsigned char>(one[0]);
    if (one.size() == 1 && (first < 0x20 || first == 0x7F)) continue;
    out.push_back(std::move(one));
  }
  return out;
}

}  // namespace sdl_frontend
