#include "text/message_text.h"

#include <cstdio>

namespace text {

namespace {

bool is_utf8_continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

}  // namespace

std::string shown_in_message(std::string_view input) {
  size_t kept = input.size();
  if (kept > kShownInputBytes) {
    kept = kShownInputBytes;
    // Cut before a whole character, not inside one.
    while (kept > 0 && is_utf8_continuation(static_cast<unsigned char>(input[kept]))) --kept;
  }
  std::string shown;
  for (size_t i = 0; i < kept; ++i) {
    const auto c = static_cast<unsigned char>(input[i]);
    if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    } else {
      shown += static_cast<char>(c);
    }
  }
  if (kept < input.size()) shown += "... (" + std::to_string(input.size()) + " bytes)";
  return shown;
}

}  // namespace text
