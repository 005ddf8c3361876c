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

// Where a cut at or before at leaves whole characters on both sides. A UTF-8 character has at
// most three continuation bytes: a longer run is not UTF-8, and the cut stays where it was asked.
[[nodiscard]] size_t character_start_at_or_before(std::string_view input, size_t at) {
  constexpr size_t kMostContinuationBytes = 3;
  size_t start = at;
  while (start > 0 && start < input.size() && at - start <= kMostContinuationBytes &&
         is_utf8_continuation(static_cast<unsigned char>(input[start])))
    --start;
  return at - start > kMostContinuationBytes ? at : start;
}

[[nodiscard]] std::string size_text(size_t bytes) {
  return " (" + std::to_string(bytes) + " bytes)";
}

}  // namespace

std::string shown_in_message(std::string_view input) {
  if (input.size() <= kShownInputBytes) return with_control_bytes_escaped(input);
  const size_t kept = character_start_at_or_before(input, kShownInputBytes);
  return with_control_bytes_escaped(input.substr(0, kept)) + "..." + size_text(input.size());
}

std::string shown_name(std::string_view name) {
  if (name.size() <= kShownNameBytes) return with_control_bytes_escaped(name);
  const size_t head = character_start_at_or_before(name, kShownNameBytes / 2);
  const size_t tail = character_start_at_or_before(name, name.size() - kShownNameBytes / 2);
  return with_control_bytes_escaped(name.substr(0, head)) + "..." +
         with_control_bytes_escaped(name.substr(tail)) + size_text(name.size());
}

}  // namespace text
