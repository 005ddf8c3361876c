// CP932 <-> UTF-8 through iconv (Linux side).
#include "host/charset.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace host {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// One descriptor per direction for the whole process, kept at function scope: iconv_open is costly,
// a descriptor converts without remembering anything between calls, and the system is
// single-threaded.
iconv_t utf8_to_cp932() {
  static iconv_t cd = iconv_open("CP932", "UTF-8");
  return cd;
}

iconv_t cp932_to_utf8_converter() {
  static iconv_t cd = iconv_open("UTF-8", "CP932");
  return cd;
}

}  // namespace

size_t utf8_sequence_length(unsigned char b) {
  if (b >= 0xF0 && b <= 0xF4) return 4;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xC2 && b <= 0xDF) return 2;
  return 1;
}

std::vector<std::string> cp932_characters(std::string_view utf8) {
  std::vector<std::string> out;
  iconv_t cd = utf8_to_cp932();
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = std::min(utf8_sequence_length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    std::string one(utf8.substr(i, n));
    i += n;
    if (cd == kNoConverter) {
      out.emplace_back(static_cast<unsigned char>(one[0]) < 0x80 ? one : std::string());
      continue;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = one.data();
    size_t src_left = one.size();
    char buffer[8];
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    const size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    const size_t produced = static_cast<size_t>(dst - buffer);
    if (r == static_cast<size_t>(-1) || src_left != 0 || produced == 0 || produced > 2)
      out.emplace_back();
    else
      out.emplace_back(buffer, produced);
  }
  return out;
}

std::string cp932_to_utf8(std::string_view cp932) {
  std::string out;
  iconv_t cd = cp932_to_utf8_converter();
  if (cd == kNoConverter) {
    for (char c : cp932) out += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : "\xEF\xBF\xBD";
    return out;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(cp932.data());
  size_t src_left = cp932.size();
  char buffer[256];
  while (src_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ (no such character) or EINVAL (cut short at the end): skip the one byte.
    out += "\xEF\xBF\xBD";
    ++src;
    --src_left;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

}  // namespace host
