#include "text/message_text.h"

#include <cstdio>

namespace text {

namespace {

[[nodiscard]] bool is_utf8_continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

std::string with_control_bytes_escaped(std::string_view input) {
  std::string shown;
  for (const char byte : input) {
    const auto c = static_cast<unsigned char>(byte);
    if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    } else {
      shown += byte;
    }
  }
  return shown;
}

}  // namespace

std::string shown_in_message(std::string_view input) {
  size_t kept = input.size();
  if (kept > kShownInputBytes) {
    kept = kShownInputBytes;
    // Cut before a whole character, not inside one.
    while (kept > 0 && is_utf8_continuation(static_cast<unsigned char>(input[kept]))) --kept;
  }
  std::string shown = with_control_bytes_escaped(input.substr(0, kept));
  if (kept < input.size()) shown += "... (" + std::to_string(input.size()) + " bytes)";
  return shown;
}

std::string shown_name(std::string_view name) {
  return with_control_bytes_escaped(name);
}

}  // namespace text
