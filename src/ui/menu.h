// Menus in the right-hand panel: the selection bar, the framing box on both graphics pages, the
// message row and the two reverse-video fields of the top row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Lets the user move a reverse-video bar over count items shown in columns 63 to 79 of rows
// top_row ... bottom_row (= top_row + count - 1). selection in: the starting item (1 to count),
// or HELP (3F00h) for the item stored in help_section, anything else item 1. Out: the item
// chosen with RETURN (left blinking), ESC (1B00h) or HELP (3F00h, the item stored in help_section).
void menu_select(int32_t top_row, int32_t bottom_row, int32_t count, const std::vector<std::string>& items,
                 int32_t normal_colour, int32_t highlight_colour, int32_t& selection);

// menu_box's modes (draw_box_on_page takes them too).
inline constexpr int32_t kBoxErase = 0;        // erases the frame and blanks columns 62 to 79 of the rows
inline constexpr int32_t kBoxDraw = 1;         // draws the frame
inline constexpr int32_t kBoxDrawTitled = -1;  // draws it with a title separator under the first row

// The frame around text rows top_row ... bottom_row of the panel, on both graphics pages, as mode
// says (kBoxDraw, kBoxDrawTitled or kBoxErase).
void menu_box(int32_t top_row, int32_t bottom_row, int32_t mode);
// menu_box's work on one page; coordinates in dots, y counted upwards.
void draw_box_on_page(int32_t draw_page, int32_t display_page, int32_t mode, int32_t x_left, int32_t x_right,
                      int32_t y_top, int32_t y_bottom);

// Blanks text row 20; the text window stays as it was. show_message (ui/message_row.h) writes it.
void clear_message_row();

// The field of the top row at columns 2-15 (at most 13 characters of text from column 3).
// Every caller passes kColourWhite and kEffectReverse (device/text_attributes.h).
void show_program_name(std::string_view text, int32_t colour, int32_t effect);
// The field of the top row at columns 63-79 (at most 17 characters of text).
void show_screen_title(std::string_view text, int32_t colour, int32_t effect);

}  // namespace ui
