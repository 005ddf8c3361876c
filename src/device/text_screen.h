// Text-screen operations over text VRAM: 80 columns, 20 rows while the graphics screen is in use.
// Rows and columns count from 1. Texts are Shift-JIS byte strings; their whole length is written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Writes text at (row, column) with colour (0-7) and effects (1 blink, 2 reverse, 4 underline,
// summed) for this write only; wraps past column 80 and scrolls the window past its bottom row.
// The cursor ends behind the text, its column capped at 80.
void put_text(int row, int column, std::string_view text, int colour, int effects);
// Writes text at the cursor with the current attribute to the current output device.
// line_end: 0 stay (a cursor left in column 80 goes to a new line), 1 column 1, 2 new line.
void write_text(std::string_view text, int line_end);
// One cell: code as the character word, colour without effects; the hardware cursor stays.
void put_char(int row, int column, int code, int colour);
// Length without trailing blanks and NUL bytes.
int text_length(std::string_view text);

void set_text_window(int top, int bottom, int left, int right);
void get_text_window(int& top, int& bottom, int& left, int& right);
void set_cursor(int row, int column);
void get_cursor(int& row, int& column);
void show_cursor(int flag);
// A negative colour or effects leaves that part unchanged.
void set_text_colour(int colour, int effects);
void get_text_colour(int& colour, int& effects);
// 4 clear the window, 6 delete the cursor's line, 11 insert a line; others above 11 do nothing.
void console_control(int code);
void paint_attributes(int top, int bottom, int left, int right, int underline, int reverse, int blink,
                      int secret, int colour);
// 1: lines move up one (the bottom keeps its contents); 2: down one (the top keeps its contents).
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
