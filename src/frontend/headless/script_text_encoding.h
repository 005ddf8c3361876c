// Script texts are UTF-8; the machine's keyboard delivers Shift-JIS (CP932) bytes.
// The front end converts on its own: it sits on the machine and not on the device layer.
#pragma once

#include <string>
#include <string_view>

namespace headless {

// UTF-8 -> Shift-JIS. Returns false at the first invalid UTF-8 sequence or character without
// a Shift-JIS form; sjis then holds what was converted before it.
bool utf8_to_sjis(std::string_view utf8, std::string& sjis);

// Lead byte of a Shift-JIS double-byte character (81h-9Fh, E0h-FCh).
inline bool is_sjis_lead_byte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

}  // namespace headless
