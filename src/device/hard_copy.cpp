#include "device/hard_copy.h"

#include <array>
#include <string_view>
#include <vector>

#include "device/copy_printer.h"
#include "device/dot_printer_codes.h"
#include "device/font_columns.h"
#include "device/key_codes.h"
#include "device/keyboard.h"
#include "device/peek_byte.h"
#include "device/print_dot_row.h"
#include "device/printer_port.h"
#include "device/read_pixel.h"
#include "device/text_screen.h"
#include "device/timer.h"
#include "machine/machine.h"

namespace device {

using namespace machine;

namespace {

namespace dp = dot_printer;

constexpr int kCopyToneMs = 500;
constexpr int kTextRows = 20;
constexpr int kWidth = machine::kScreenWidth;
constexpr int kCellColumns = machine::kTextColumns;
constexpr int32_t kReverseBit = machine::kAttrReverse;
constexpr int32_t kRightHalfBit = 0x80;  // in the high byte of a double-byte character's right cell
constexpr int kGlyphTopRow = 2;          // pattern row 0 stands on pixel row 2 of a text row
constexpr int32_t kEscpReversedEdge = 0xF000;

// The text layer of one text row: the pattern column over each pixel column and whether it
// belongs to a reversed character.
struct [[nodiscard]] TextLayer {
  std::array<int32_t, kWidth> columns{};
  std::array<bool, kWidth> reversed{};
};

// The character word of a cell: low byte, high byte.
void char_word(int row, int cell, int32_t& low, int32_t& high) {
  low = high = 0;
  if (cell >= kCellColumns) return;
  const int32_t offset = (row * kCellColumns + cell) * 2;
  peek_byte(kTextVramSegment, offset, low);
  peek_byte(kTextVramSegment, offset + 1, high);
}

[[nodiscard]] TextLayer read_text_row(int row) {
  TextLayer layer;
  for (int cell = 0; cell < kCellColumns; ++cell) {
    int32_t low = 0, high = 0, attr = 0, next_low = 0, next_high = 0;
    char_word(row, cell, low, high);
    char_word(row, cell + 1, next_low, next_high);
    peek_byte(kTextVramSegment, kTextAttrOffset + (row * kCellColumns + cell) * 2, attr);
    const bool reverse = attr & kReverseBit;
    // A double-byte character: JIS from its left cell, 16 columns over both cells. A half whose
    // partner was written over stands alone in its cell, as it does on the screen.
    const bool whole =
        high != 0 && !(high & kRightHalfBit) && next_low == low && next_high == (high | kRightHalfBit);
    const bool right_half = high & kRightHalfBit;
    const int32_t code = high == 0 ? low : (low + 0x20) * 256 + (high & ~kRightHalfBit);
    std::array<int32_t, 16> pattern;
    const int count = font_columns(code, reverse ? 1 : 0, pattern);
    const int from = right_half ? 8 : 0, to = whole ? count : from + 8;
    for (int k = from; k < to && cell * 8 + k - from < kWidth; ++k) {
      layer.columns[cell * 8 + k - from] = pattern[k];
      layer.reversed[cell * 8 + k - from] = reverse;
    }
    if (whole) ++cell;
  }
  return layer;
}

// Whether the pixel at column x, pixel row k of text row `row` (both from the top) prints.
[[nodiscard]] bool dot(int row, int k, int x) {
  int32_t colour = 0;
  read_pixel(x, machine::kScreenHeight - 1 - (row * machine::kTextRowPixels + k), colour);
  return colour != 0;
}

// NEC PR: one printed column per pixel column, bit 0 the top dot of the band.
void nec_row(int row, const TextLayer& text) {
  std::vector<int32_t> band(kWidth);
  auto edge_band = [&](int first_row) {
    for (int x = 0; x < kWidth; ++x)
      band[x] =
          text.reversed[x] ? 3 : (dot(row, first_row, x) ? 1 : 0) | (dot(row, first_row + 1, x) ? 2 : 0);
    print_dot_row(dot_row_variant::nec_2_rows, band);
  };
  auto glyph_band = [&](int first_row, int text_shift) {
    for (int x = 0; x < kWidth; ++x) {
      int32_t value = text.columns[x] >> text_shift & 0xFF;
      for (int j = 0; j < 8; ++j)
        if (dot(row, first_row + j, x)) value |= 1 << j;
      band[x] = value;
    }
    print_dot_row(dot_row_variant::nec_8_rows, band);
  };
  edge_band(0);
  glyph_band(kGlyphTopRow, 0);
  glyph_band(kGlyphTopRow + 8, 8);
  edge_band(18);
}

// Eight bits, bit j for row j, spread to two bits each from bit 15 down (bit 0 -> bits 15-14).
[[nodiscard]] int32_t doubled(int32_t bits) {
  int32_t out = 0;
  for (int j = 0; j < 8; ++j)
    if (bits >> j & 1) out |= 3 << (14 - 2 * j);
  return out;
}

// ESC/P: every pixel as 2 x 2 dots, bit 15 the top dot; a reversed character's text only in
// the first column of each pixel, so that reversed areas print at half density.
void escp_row(int row, const TextLayer& text) {
  std::vector<int32_t> band(dp::escp::kBandColumns);
  auto edge_band = [&](int first_row) {
    for (int x = 0; x < kWidth; ++x) {
      const int32_t graphics =
          (dot(row, first_row, x) ? 0xC000 : 0) | (dot(row, first_row + 1, x) ? 0x3000 : 0);
      band[2 * x] = text.reversed[x] ? kEscpReversedEdge : graphics;
      band[2 * x + 1] = text.reversed[x] ? 0 : graphics;
    }
    print_dot_row(dot_row_variant::escp_4_dots, band);
  };
  auto glyph_band = [&](int first_row, int text_shift) {
    for (int x = 0; x < kWidth; ++x) {
      int32_t bits = 0;
      for (int j = 0; j < 8; ++j)
        if (dot(row, first_row + j, x)) bits |= 1 << j;
      const int32_t graphics = doubled(bits), glyph = doubled(text.columns[x] >> text_shift & 0xFF);
      band[2 * x] = graphics | glyph;
      band[2 * x + 1] = text.reversed[x] ? graphics : graphics | glyph;
    }
    print_dot_row(dot_row_variant::escp_16_dots, band);
  };
  edge_band(0);
  glyph_band(kGlyphTopRow, 0);
  glyph_band(kGlyphTopRow + 8, 8);
  edge_band(18);
}

// The page, text row by text row from the top; STOP held at the end of a row ends it.
void copy_page(dot_printer_family family) {
  for (int row = 0; row < kTextRows; ++row) {
    const TextLayer text = read_text_row(row);
    if (family == kNecPrFamily)
      nec_row(row, text);
    else
      escp_row(row, text);
    int32_t shift = 0, key = 0;
    poll_keys(shift, key);
    if (key == keys::kStop) break;
  }
}

// One line through the DOS printer device: the bytes, then CR LF.
void print_device_line(std::string_view bytes) {
  for (char c : bytes) printer_send_byte(static_cast<uint8_t>(c));
  printer_send_byte(dp::kCr);
  printer_send_byte(dp::kLf);
}

}  // namespace

void hard_copy() {
  dot_printer_family family = kNecPrFamily;
  get_copy_printer(family);
  printer_start_job(printer_job_kind::hard_copy);
  if (family == kNecPrFamily || family == kEscPFamily) copy_page(family);
  flush_keys();
  beep(kCopyToneMs);

  set_output_device(kTextToPrinter);
  static constexpr char kEjectPage[] = {dp::kCr, dp::kLf, dp::kFf};
  write_text(std::string_view(kEjectPage, sizeof kEjectPage), kLineEndStay);
  set_output_device(kTextToScreen);
  flush_keys();

  static constexpr char kNecReset[] = {dp::kEsc, dp::nec::kReset, dp::nec::kResetArgument};
  static constexpr char kEscpReset[] = {dp::kEsc, dp::escp::kReset};
  if (family == kNecPrFamily) print_device_line(std::string_view(kNecReset, sizeof kNecReset));
  if (family == kEscPFamily) print_device_line(std::string_view(kEscpReset, sizeof kEscpReset));
  printer_end_job();
}

}  // namespace device
