// The message row: hints in white, progress in yellow, errors in red with the error tone.
// clear_message_row (ui/menu.h) blanks it.
#pragma once

#include <cstdint>
#include <string_view>

namespace ui {

// No tone after the message.
inline constexpr int32_t kSilent = 0;

// Writes sjis_text on row 20 from column 1 in colour (kColour..., no effects), then sounds
// tone_ms (kErrorToneMs ...; kSilent for none). The cursor ends behind the text, as put_text leaves it.
void show_message(std::string_view sjis_text, int32_t colour, int32_t tone_ms = kSilent);
// The same from another column of row 20.
void show_message_at(int32_t column, std::string_view sjis_text, int32_t colour, int32_t tone_ms = kSilent);
// An error: sjis_text in red from column 1 with the 1500 ms error tone.
void show_error(std::string_view sjis_text);

}  // namespace ui
