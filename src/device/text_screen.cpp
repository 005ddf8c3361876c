/*
 * Draws text into the character and attribute words of text VRAM and keeps the cursor, window,
 * current attribute and output device in the shared text_screen_state. Text passes from put_text
 * or write_text through write_cells to write_cell, which advances the cursor and lets new_line
 * scroll when the window's bottom is passed. The window bounds clearing and scrolling, but text
 * wraps at the screen's last column. Rows and columns count from 1 and are reduced by 1 at each
 * VRAM access; cells outside VRAM are skipped.
 */
#include "device/text_screen.h"

#include <algorithm>

#include "device/device_state.h"
#include "device/machine_access.h"
#include "device/printer_port.h"
#include "device/printer_text.h"
#include "device/sjis.h"

namespace device {

namespace {

constexpr int kColumns = machine::kTextColumns;
// Colour 7 in bits 7-5, no effect in bits 3-1, bit 0 set.
constexpr uint8_t kClearAttribute = 0xE1;
constexpr uint16_t kBlank = 0x20;

[[nodiscard]] text_screen_state& screen() {
  return device_state().text_screen;
}

[[nodiscard]] machine::TextVram& vram() {
  return device::the_machine().text;
}

// Rows and columns are not checked by the callers; a cell outside text VRAM is simply not there.
[[nodiscard]] bool in_vram(int row, int column) {
  return row >= 1 && row <= machine::kTextRowsMax && column >= 1 && column <= kColumns;
}

void set_cell(int row, int column, uint16_t ch, uint8_t attr) {
  if (!in_vram(row, column)) return;
  vram().char_at(row - 1, column - 1) = ch;
  vram().attr_at(row - 1, column - 1) = attr;
}

// Copies only the window's columns, so text to the left and right of the window stays put when it
// scrolls.
void copy_row(int from, int to) {
  text_screen_state& s = screen();
  for (int c = s.left; c <= s.right; ++c) {
    if (!in_vram(from, c) || !in_vram(to, c)) continue;
    vram().char_at(to - 1, c - 1) = vram().char_at(from - 1, c - 1);
    vram().attr_at(to - 1, c - 1) = vram().attr_at(from - 1, c - 1);
  }
}

void clear_row(int row) {
  text_screen_state& s = screen();
  for (int c = s.left; c <= s.right; ++c) set_cell(row, c, kBlank, kClearAttribute);
}

// The window's lines move up one from `from` down to the bottom row, which is then cleared.
void lines_up_from(int from) {
  text_screen_state& s = screen();
  // Runs downward so that each row is read before it is overwritten: from 3 with bottom 5, row 4
  // goes to 3, 5 to 4, and 5 is cleared.
  for (int r = from; r < s.bottom; ++r) copy_row(r + 1, r);
  clear_row(s.bottom);
}

void place_hardware_cursor() {
  text_screen_state& s = screen();
  // Only the hardware position is clamped; the stored cursor keeps what the caller set. Row 20,
  // column 1 gives offset 19 x 80 = 1520.
  const int row = std::clamp(s.row, 1, machine::kTextRowsMax), column = std::clamp(s.column, 1, kColumns);
  device::the_machine().cursor_offset = (row - 1) * kColumns + (column - 1);
}

// Column 1 of the next row; below the window's bottom the window scrolls and the cursor stays there.
void new_line() {
  text_screen_state& s = screen();
  s.column = 1;
  if (++s.row > s.bottom) {
    lines_up_from(s.top);
    s.row = s.bottom;
  }
}

void write_cell(uint16_t ch, uint8_t attr) {
  text_screen_state& s = screen();
  set_cell(s.row, s.column, ch, attr);
  // The wrap comes as soon as the last column is filled, so a character there in the window's
  // bottom row scrolls the window at once.
  if (++s.column > kColumns) new_line();
}

// Writes the text at the cursor, a double-byte character as its two JIS halves on one row.
void write_cells(std::string_view text, uint8_t attr) {
  text_screen_state& s = screen();
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    // A lead byte that ends the text has no partner and is written as a single cell.
    if (is_lead_byte(byte) && i + 1 < text.size()) {
      const auto trail = static_cast<uint8_t>(text[++i]);
      const uint16_t jis = sjis_to_jis(static_cast<uint16_t>(byte << 8 | trail));
      // The first JIS byte less 20h goes in the low half, the second in the high half. Shift-JIS
      // 82A0h is JIS 2422h, so the left cell is 2204h and the right one A204h.
      const uint16_t left = static_cast<uint16_t>(((jis >> 8) - 0x20) | (jis & 0xFF) << 8);
      // In the last column the pair would be split over two rows, so it starts on the next row and
      // that column is left as it was.
      if (s.column >= kColumns) new_line();
      write_cell(left, attr);
      write_cell(static_cast<uint16_t>(left + 0x8000), attr);
    } else {
      write_cell(byte, attr);
    }
  }
}

[[nodiscard]] uint8_t attribute_of(int colour, int effects) {
  // Red with underline gives 2 << 5 | 4 << 1 = 48h, plus the visible bit.
  return static_cast<uint8_t>((colour & 7) << 5 | (effects & 7) << 1 | machine::kAttrVisible);
}

void send_to_printer(std::string_view text, int line_end) {
  send_text_to_printer(text);
  if (line_end == kLineEndStay) printer_send_byte(0);
  if (line_end == kLineEndColumnOne) printer_send_byte('\r');
  if (line_end == kLineEndNewLine) {
    printer_send_byte('\r');
    printer_send_byte('\n');
  }
}

}  // namespace

void put_text(int row, int column, std::string_view text, int colour, int effects) {
  text_screen_state& s = screen();
  s.row = row;
  s.column = column;
  write_cells(text, attribute_of(colour, effects));
  // write_cell has already wrapped after any character, so this matters only for empty text placed
  // beyond the last column.
  s.column = std::min(s.column, kColumns);
  place_hardware_cursor();
}

void write_text(std::string_view text, int line_end) {
  text_screen_state& s = screen();
  if (s.output_device == kTextToPrinter) {
    send_to_printer(text, line_end);
    return;
  }
  // With any other output device the text is dropped and the cursor stays.
  if (s.output_device != kTextToScreen) return;
  write_cells(text, s.attribute);
  // Even when the line is to stay, a cursor left in the last column moves on: 79 characters from
  // column 1 end in column 80 and go to the next row.
  if (line_end == kLineEndNewLine || (line_end == kLineEndStay && s.column >= kColumns))
    new_line();
  else if (line_end == kLineEndColumnOne)
    s.column = 1;
  place_hardware_cursor();
}

// Takes code as a raw VRAM word, without Shift-JIS conversion, and leaves the hardware cursor
// where it was.
void put_char(int row, int column, int code, int colour) {
  text_screen_state& s = screen();
  s.row = row;
  s.column = column;
  write_cell(static_cast<uint16_t>(code), attribute_of(colour, kEffectNone));
}

// Text of blanks and NULs alone has length 0; those between other characters count.
int text_length(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
  return static_cast<int>(n);
}

void set_text_window(int top, int bottom, int left, int right) {
  text_screen_state& s = screen();
  s.top = top;
  s.bottom = bottom;
  s.left = left;
  s.right = right;
  // The cursor goes to the window's top left corner, but the hardware cursor follows only with the
  // next call that places it.
  s.row = top;
  s.column = left;
}

void get_text_window(int& top, int& bottom, int& left, int& right) {
  text_screen_state& s = screen();
  top = s.top;
  bottom = s.bottom;
  left = s.left;
  right = s.right;
}

void set_cursor(int row, int column) {
  text_screen_state& s = screen();
  s.row = row;
  s.column = column;
  place_hardware_cursor();
}

void get_cursor(int& row, int& column) {
  text_screen_state& s = screen();
  row = s.row;
  column = s.column;
}

void show_cursor(int flag) {
  device::the_machine().cursor_visible = flag != kCursorHidden;
}

void set_text_colour(int colour, int effects) {
  text_screen_state& s = screen();
  uint8_t a = s.attribute;
  // A negative colour or effects leaves that part alone. From E1h, colour 2 gives 41h, and effects
  // 4 then gives 49h.
  if (colour >= 0) a = static_cast<uint8_t>((a & 0x1F) | (colour & 7) << 5);
  if (effects >= 0) a = static_cast<uint8_t>((a & ~0x0E) | (effects & 7) << 1);
  s.attribute = a;
}

void get_text_colour(int& colour, int& effects) {
  text_screen_state& s = screen();
  colour = s.attribute >> 5 & 7;
  effects = s.attribute >> 1 & 7;
}

void console_control(int code) {
  text_screen_state& s = screen();
  switch (code) {
    case kClearWindow:
      for (int r = s.top; r <= s.bottom; ++r) clear_row(r);
      s.row = s.top;
      s.column = s.left;
      break;
    case kDeleteLine:
      // The cursor keeps its row and column here, while inserting a line moves it to the window's
      // left edge.
      lines_up_from(s.row);
      break;
    case kInsertLine:
      s.column = s.left;
      // Runs upward from the bottom so that no row is overwritten before it is copied; the
      // window's last row is lost.
      for (int r = s.bottom; r > s.row; --r) copy_row(r - 1, r);
      clear_row(s.row);
      break;
    default:
      // The other codes are cursor moves and line edits the system never asks for.
      if (code < 0 || code > kInsertLine) return;
      break;
  }
  place_hardware_cursor();
}

void paint_attributes(int top, int bottom, int left, int right, attribute_flags flags, int colour) {
  // The whole attribute byte is replaced, colour included, while the characters stay. Secret works
  // by leaving out the visible bit.
  const uint8_t a = static_cast<uint8_t>((colour & 7) << 5 | (flags.underline ? machine::kAttrUnderline : 0) |
                                         (flags.reverse ? machine::kAttrReverse : 0) |
                                         (flags.blink ? machine::kAttrBlink : 0) |
                                         (flags.secret ? 0 : machine::kAttrVisible));
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c)
      if (in_vram(r, c)) vram().attr_at(r - 1, c - 1) = a;
}

// Unlike lines_up_from this clears nothing: after scrolling up, the bottom row is still there and
// also shows one row higher. The cursor does not move.
void scroll_window(int direction) {
  text_screen_state& s = screen();
  if (direction == kScrollUp)
    for (int r = s.top; r < s.bottom; ++r) copy_row(r + 1, r);
  else if (direction == kScrollDown)
    for (int r = s.bottom; r > s.top; --r) copy_row(r - 1, r);
}

void save_text_block(int top, int bottom, int left, int right, TextBlock& buffer) {
  const int columns = std::max(0, right - left + 1), rows = std::max(0, bottom - top + 1);
  // Two header words, then for each row its characters followed by its attributes: 3 columns by 2
  // rows take 2 + 2 x 3 x 2 = 14 words. A reversed range counts as 0 and leaves just the header.
  buffer.assign(2 + static_cast<size_t>(rows) * columns * 2, 0);
  buffer[0] = static_cast<uint16_t>(columns);
  buffer[1] = static_cast<uint16_t>(rows);
  size_t i = 2;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c, ++i)
      buffer[i] = in_vram(r, c) ? vram().char_at(r - 1, c - 1) : kBlank;
    for (int c = left; c <= right; ++c, ++i)
      buffer[i] = in_vram(r, c) ? vram().attr_at(r - 1, c - 1) : kClearAttribute;
  }
}

void restore_text_block(int top, int left, const TextBlock& buffer) {
  if (buffer.size() < 2) return;
  const int columns = buffer[0], rows = buffer[1];
  // A block shorter than its own header says is restored as far as it goes.
  size_t i = 2;
  for (int r = 0; r < rows; ++r) {
    // A row is restored only if its characters and attributes are both there in full, which keeps
    // the reads below inside the buffer.
    if (i + 2 * static_cast<size_t>(columns) > buffer.size()) return;
    for (int c = 0; c < columns; ++c) {
      if (in_vram(top + r, left + c)) {
        vram().char_at(top + r - 1, left + c - 1) = buffer[i + c];
        vram().attr_at(top + r - 1, left + c - 1) = buffer[i + columns + c];
      }
    }
    i += 2 * static_cast<size_t>(columns);
  }
}

// Only write_text heeds this choice; put_text and put_char go to the screen regardless.
void set_output_device(text_output_device n) {
  text_screen_state& s = screen();
  s.output_device = n;
}

void get_output_device(text_output_device& n) {
  text_screen_state& s = screen();
  n = s.output_device;
}

}  // namespace device
