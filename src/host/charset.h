// Linux side, below the emulated machine: character-set conversion (iconv) between the UTF-8 of
// the world outside and the machine's Shift-JIS (CP932, so half-width katakana and the NEC
// special characters come through). Shared by the device layer and the front ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// 81h-9Fh and E0h-FCh start a double-byte character.
[[nodiscard]] inline bool is_sjis_lead_byte(uint8_t b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Length of the UTF-8 sequence a byte starts (1 for a stray byte, which then fails alone).
[[nodiscard]] size_t utf8_sequence_length(unsigned char b);

// One CP932 character (one or two bytes) for each UTF-8 character, in order; an empty text
// where a character has no CP932 form or the UTF-8 is broken.
[[nodiscard]] std::vector<std::string> cp932_characters(std::string_view utf8);

// CP932 -> UTF-8; a byte that does not convert becomes U+FFFD, never an error.
[[nodiscard]] std::string cp932_to_utf8(std::string_view cp932);

}  // namespace host
