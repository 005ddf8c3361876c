/*
 * Hands text conversion to the host's CP932 functions and does the Shift-JIS/JIS code arithmetic
 * itself.
 */
#include "device/sjis.h"

#include "host/charset.h"

namespace device {

using namespace host;

std::string to_sjis(std::string_view utf8) {
  std::string out;
  for (const std::string& one : host::cp932_characters(utf8)) out += one.empty() ? "?" : one;
  return out;
}

std::string edition_sjis(const text::edition_text& t) {
  return to_sjis(text::in_edition(t));
}

std::string sjis_to_utf8(std::string_view sjis) {
  return host::cp932_to_utf8(sjis);
}

bool is_lead_byte(uint8_t byte) {
  return host::is_sjis_lead_byte(byte);
}

void is_lead_byte(int byte, int& flag) {
  flag = is_lead_byte(static_cast<uint8_t>(byte & 0xFF)) ? 1 : 0;
}

// Each Shift-JIS lead byte covers two JIS rows, and a trail byte from 9Fh up selects the second:
// 82A0h gives row 23h + 1 and cell 9Fh - 7Dh, so 2422h.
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

// The inverse: an odd row takes the low trail bytes, stepping over 7Fh, an even row the high ones;
// 2422h gives 82A0h.
uint16_t jis_to_sjis(uint16_t jis) {
  unsigned j1 = jis >> 8, j2 = jis & 0xFF;
  unsigned s1 = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
  unsigned s2 = j2 + ((j1 & 1) ? (j2 < 0x60 ? 0x1F : 0x20) : 0x7E);
  return static_cast<uint16_t>(((s1 & 0xFF) << 8) | (s2 & 0xFF));
}

}  // namespace device
