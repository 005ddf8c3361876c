#include "frontend/sdl/text_input.h"

#include <iconv.h>

#include <algorithm>

namespace sdl_frontend {

namespace {

// Length of the UTF-8 sequence a byte starts (1 for a stray byte, which then fails to convert).
size_t utf8_sequence_length(unsigned char b) {
  if (b >= 0xF0 && b <= 0xF4) return 4;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xC2 && b <= 0xDF) return 2;
  return 1;
}

}  // namespace

std::vector<std::string> sjis_characters(std::string_view utf8) {
  std::vector<std::string> out;
  // One descriptor for the whole run; the system is single-threaded.
  static iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = std::min(utf8_sequence_length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    std::string one(utf8.substr(i, n));
    i += n;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = one.data();
    size_t in_left = one.size();
    char buffer[8];
    char* dst = buffer;
    size_t out_left = sizeof buffer;
    const size_t r = iconv(cd, &in, &in_left, &dst, &out_left);
    const size_t produced = static_cast<size_t>(dst - buffer);
    if (r == static_cast<size_t>(-1) || in_left != 0 || produced == 0 || produced > 2) continue;
    // Control characters are keys of their own (RETURN, TAB ...), never typed text.
    const auto first = static_cast<unsigned char>(buffer[0]);
    if (produced == 1 && (first < 0x20 || first == 0x7F)) continue;
    out.emplace_back(buffer, produced);
  }
  return out;
}

}  // namespace sdl_frontend
