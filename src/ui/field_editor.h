// Editing a one-line field in place.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

// The kinds of a field: what may be typed into it (parse_format gives a number format's kind).
inline constexpr int32_t kFieldNoFormat = 0;  // parse_format: not a number format; edit_field: free text
inline constexpr int32_t kFieldInteger = 1;   // (Iw): signs and digits
inline constexpr int32_t kFieldReal = 2;      // (Fw.d), (Ew.d): signs, digits, E and the point
inline constexpr int32_t kFieldName = 3;      // name characters, letters in upper case
inline constexpr int32_t kFieldAscii = 4;     // printable ASCII
inline constexpr int32_t kFieldText = 5;      // (Aw): free text, no number
// Added to a kind: the cursor starts on position 1 instead of behind the text. A negative kind
// shows the field in reverse video.
inline constexpr int32_t kFieldCursorAtStart = 10;

// The kind of a field without the cursor start and the reverse video.
[[nodiscard]] constexpr int32_t field_filter(int32_t kind) {
  const int32_t magnitude = kind < 0 ? -kind : kind;
  return magnitude >= kFieldCursorAtStart ? magnitude - kFieldCursorAtStart : magnitude;
}

// Edits text (a blank-padded text of fixed length) at (row, column); width characters may be
// typed. kind: a field kind (kFieldInteger ... kFieldAscii filter the keys, others take any
// text), plus kFieldCursorAtStart to start the cursor on position 1 rather than behind the text,
// negated for reverse video.
// end_key: the key that ended the edit; for RETURN -7168 when nothing was typed or deleted and
// 0 when the field is empty. shift: the shift state of that key.
void edit_field(int32_t row, int32_t column, std::string& text, int32_t width, int32_t kind, int32_t& end_key,
                int32_t& shift);

// One editing key (BS, DEL, INS, left, right, HOME/CLR) on the field that fills the text window,
// with the cursor at the editing position. Updates length, insert, changed and position
// (1-based) and moves the cursor.
void edit_field_key(int32_t key, std::string& text, int32_t& length, int32_t& insert, int32_t& changed,
                    int32_t& position);

}  // namespace ui
