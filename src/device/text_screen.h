// Text-screen operations over text VRAM: 80 columns, 20 rows while the graphics screen is in use.
// Rows and columns count from 1. Texts are Shift-JIS byte strings; their whole length is written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "device/text_attributes.h"

namespace device {

// write_text's line ends. On the printer: one 00h byte, CR, CR LF.
inline constexpr int kLineEndStay = 0;       // behind the text; a cursor left in column 80 goes to a new line
inline constexpr int kLineEndColumnOne = 1;  // back to column 1 of the same row
inline constexpr int kLineEndNewLine = 2;    // column 1 of the next row, scrolling past the bottom

// show_cursor's flag (any value but kCursorHidden shows it).
inline constexpr int kCursorHidden = 0;
inline constexpr int kCursorShown = 1;

// console_control's codes the system uses.
inline constexpr int kClearWindow = 4;  // blanks every line, cursor to the top-left
inline constexpr int kDeleteLine = 6;   // the lines below the cursor's move up, the bottom one is blanked
inline constexpr int kInsertLine = 11;  // cursor to the left edge, its line and those below move down

// scroll_window's directions.
inline constexpr int kScrollUp = 1;    // the bottom line keeps its contents
inline constexpr int kScrollDown = 2;  // the top line keeps its contents

// Writes text at (row, column) with a colour (kColour...) and effects (kEffect..., summed) for
// this write only; wraps past column 80 and scrolls the window past its bottom row.
// The cursor ends behind the text, its column capped at 80.
void put_text(int row, int column, std::string_view text, int colour, int effects);
// Writes text at the cursor with the current attribute to the current output device, then
// ends the line as line_end says (kLineEnd...).
void write_text(std::string_view text, int line_end);
// One cell: code as the character word, colour without effects; the hardware cursor stays.
void put_char(int row, int column, int code, int colour);
// Length without trailing blanks and NUL bytes.
[[nodiscard]] int text_length(std::string_view text);

void set_text_window(int top, int bottom, int left, int right);
void get_text_window(int& top, int& bottom, int& left, int& right);
void set_cursor(int row, int column);
void get_cursor(int& row, int& column);
void show_cursor(int flag);  // kCursorHidden or kCursorShown
// A negative colour or effects leaves that part unchanged.
void set_text_colour(int colour, int effects);
void get_text_colour(int& colour, int& effects);
// kClearWindow, kDeleteLine or kInsertLine; codes above 11 and negative ones do nothing.
void console_control(int code);
// paint_attributes' flags, each off unless named: {.reverse = true} paints the cells reversed.
struct attribute_flags {
  bool underline = false;
  bool reverse = false;
  bool blink = false;
  bool secret = false;  // the characters not shown
};
// Every cell of the rectangle gets colour (kColour...) and flags, its character unchanged.
void paint_attributes(int top, int bottom, int left, int right, attribute_flags flags, int colour);
// kScrollUp or kScrollDown: the window's lines move one line.
void scroll_window(int direction);

// Saved block: word 0 columns, word 1 rows, then per row the character words and the attribute words.
using TextBlock = std::vector<uint16_t>;
void save_text_block(int top, int bottom, int left, int right, TextBlock& buffer);
void restore_text_block(int top, int left, const TextBlock& buffer);

// Where write_text goes. Not the graphics layer's output device (graph_output_device).
enum text_output_device : int32_t {
  kTextToScreen = 1,
  kTextToPrinter = 2,
};
void set_output_device(text_output_device n);
void get_output_device(text_output_device& n);

}  // namespace device
