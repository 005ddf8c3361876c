#include "device/sjis.h"

#include <iconv.h>

#include <cerrno>

namespace {

// One descriptor per direction for the whole run; iconv_open is costly.
iconv_t utf8_to_cp932() {
  static iconv_t cd = iconv_open("CP932", "UTF-8");
  return cd;
}

iconv_t cp932_to_utf8() {
  static iconv_t cd = iconv_open("UTF-8", "CP932");
  return cd;
}

// Length of the UTF-8 sequence a byte starts (1 for a stray byte, so it is skipped alone).
size_t utf8_sequence_length(unsigned char c) {
  if (c >= 0xF0 && c <= 0xF4) return 4;
  if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
  if (c >= 0xC2) return 2;
  return 1;
}

// Runs iconv over the whole input; at a byte it cannot convert it appends replacement and skips
// skip(byte) input bytes.
template <typename Skip>
std::string convert(iconv_t cd, std::string_view in, std::string_view replacement, Skip skip) {
  std::string out;
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    for (size_t i = 0; i < in.size(); ++i) out += static_cast<unsigned char>(in[i]) < 0x80 ? in[i] : '?';
    return out;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char buffer[256];
  while (src_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(buffer, dst - buffer);
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ (no such character) or EINVAL (cut short at the end).
    out += replacement;
    size_t n = skip(static_cast<unsigned char>(*src));
    if (n > src_left) n = src_left;
    src += n;
    src_left -= n;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

}  // namespace

std::string to_sjis(std::string_view utf8) {
  return convert(utf8_to_cp932(), utf8, "?", utf8_sequence_length);
}

std::string sjis_to_utf8(std::string_view sjis) {
  return convert(cp932_to_utf8(), sjis, "\xEF\xBF\xBD", [](unsigned char) { return size_t{1}; });
}

bool is_lead_byte(uint8_t byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

void is_lead_byte(int byte, int& flag) {
  flag = is_lead_byte(static_cast<uint8_t>(byte & 0xFF)) ? 1 : 0;
}

uint16_t sjis_to_jis(uint16_t sjis) {
  unsigned c1 = sjis >> 8, c2 = sjis & 0xFF;
  c1 -= c1 <= 0x9F ? 0x71 : 0xB1;
  c1 = c1 * 2 + 1;
  if (c2 > 0x7F) c2 -= 1;
  if (c2 >= 0x9E) {
    c2 -= 0x7D;
    c1 += 1;
  } else {
    c2 -= 0x1F;
  }
  return static_cast<uint16_t>(((c1 & 0xFF) << 8) | (c2 & 0xFF));
}

uint16_t jis_to_sjis(uint16_t jis) {
  unsigned j1 = jis >> 8, j2 = jis & 0xFF;
  unsigned s1 = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
  unsigned s2 = j2 + ((j1 & 1) ? (j2 < 0x60 ? 0x1F : 0x20) : 0x7E);
  return static_cast<uint16_t>(((s1 & 0xFF) << 8) | (s2 & 0xFF));
}
