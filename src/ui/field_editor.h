// Editing a one-line field in place.
#pragma once

#include <cstdint>
#include <string>

// Edits text (a blank-padded text of fixed length) at (row, column); width characters may be
// typed. kind: |kind| >= 10 starts the cursor on position 1 and filters with |kind| - 10,
// otherwise the cursor starts behind the text and filters with |kind| (1 integer, 2 real,
// 3 name characters, 4 ASCII, other free text); kind < 0 shows the field in reverse video.
// end_key: the key that ended the edit; for RETURN -7168 when nothing was typed or deleted and
// 0 when the field is empty. shift: the shift state of that key.
void edit_field(int32_t row, int32_t column, std::string& text, int32_t width, int32_t kind, int32_t& end_key,
                int32_t& shift);

// One editing key (BS, DEL, INS, left, right, HOME/CLR) on the field that fills the text window,
// with the cursor at the editing position. Updates length, insert, changed and position
// (1-based) and moves the cursor.
void edit_field_key(int32_t key, std::string& text, int32_t& length, int32_t& insert, int32_t& changed,
                    int32_t& position);
