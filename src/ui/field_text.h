// Character boundaries in a field's Shift-JIS bytes (positions 1-based).
#pragma once

#include <cstdint>
#include <string_view>

namespace ui {

// 2 when the byte at position is the lead byte of a double-byte character, else 1.
[[nodiscard]] int32_t field_char_size(std::string_view text, int32_t position);
// The position where the character covering position starts (a trail byte belongs to the
// character before it).
[[nodiscard]] int32_t field_char_start(std::string_view text, int32_t position);

}  // namespace ui
