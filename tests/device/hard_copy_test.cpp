// The pieces of the screen hard copy over the machine: character patterns as dot columns,
// pixels from the planes, the four band forms, and a copy of a screen holding only text.
#include "device/hard_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/copy_printer.h"
#include "device/font_columns.h"
#include "device/peek_byte.h"
#include "device/print_dot_row.h"
#include "device/read_pixel.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "support/fresh_run.h"
#include "support/layers.h"
#include "support/printed_page.h"

namespace {

constexpr int32_t kKanJis = 0x3441;  // 漢: cells 4114h and C114h

// Column k of the cell patterns, bit j from pattern row j: the screen's glyph turned on its side.
std::vector<int32_t> expected_columns(const machine::Machine& m, std::vector<uint16_t> cell_words) {
  std::vector<int32_t> columns;
  for (uint16_t word : cell_words) {
    const auto pattern = m.font.cell_pattern(word);
    for (int k = 0; k < 8; ++k) {
      int32_t column = 0;
      for (int j = 0; j < 16; ++j)
        if (pattern[j] & (0x80 >> k)) column |= 1 << j;
      columns.push_back(column);
    }
  }
  return columns;
}

TEST(FontColumns, PatternTurnedOnItsSideOrInverted) {
  FreshRun run;
  struct Case {
    int32_t code;
    std::vector<uint16_t> cells;
  } cases[] = {{'A', {'A'}}, {0xB1, {0xB1}}, {kKanJis, {0x4114, 0xC114}}};
  for (const Case& c : cases) {
    const std::vector<int32_t> expected = expected_columns(run.machine, c.cells);
    for (int32_t invert : {0, 1}) {
      std::array<int32_t, 16> columns;
      columns.fill(-1);
      ASSERT_EQ(font_columns(c.code, invert, columns), static_cast<int>(expected.size())) << c.code;
      int lit = 0;
      for (size_t k = 0; k < 16; ++k) {
        const int32_t want = k < expected.size() ? (invert ? ~expected[k] & 0xFFFF : expected[k]) : 0;
        EXPECT_EQ(columns[k], want) << "code " << c.code << " invert " << invert << " column " << k;
        lit += expected.size() > k && expected[k] != 0;
      }
      EXPECT_GT(lit, 2) << c.code;  // a real glyph, not a blank pattern
    }
  }
}

TEST(ReadPixel, ColourFromTheFourPlanesOfTheShownPage) {
  FreshRun run;
  auto& g = run.machine.graphics;
  g.pixel(0, 5, 399 - 10) = 11;  // x 5, y 10 from the bottom
  g.pixel(1, 5, 399 - 10) = 4;
  g.pixel(0, 639, 0) = 15;
  struct Case {
    bool display_on;
    int page;
    int32_t x, y, colour;
  } cases[] = {
      {true, 0, 5, 10, 11}, {true, 0, 4, 10, 0},  {true, 0, 5, 11, 0},   {true, 0, 639, 399, 15},
      {true, 1, 5, 10, 4},  {false, 0, 5, 10, 0}, {true, 0, 640, 10, 0}, {true, 0, 5, -1, 0},
  };
  for (const Case& c : cases) {
    g.display_on = c.display_on;
    g.display_page = c.page;
    int32_t colour = -1;
    read_pixel(c.x, c.y, colour);
    EXPECT_EQ(colour, c.colour) << c.x << "," << c.y << " page " << c.page << " shown " << c.display_on;
  }
  // The planes as bytes: bit 7 is the leftmost pixel of the byte.
  g.display_on = true;
  g.display_page = 0;
  int32_t byte = -1;
  peek_byte(kPlaneSegments[3], (399 - 10) * 80, byte);
  EXPECT_EQ(byte, 0x04);  // colour 11 has bit 3: pixel 5 of the line's first byte
  peek_byte(kPlaneSegments[2], (399 - 10) * 80, byte);
  EXPECT_EQ(byte, 0x00);
}

TEST(PeekByte, TextVramWordsLowByteFirst) {
  FreshRun run;
  run.machine.text.char_at(1, 2) = 0xC114;
  run.machine.text.attr_at(1, 2) = 0x00E5;
  const int32_t cell = (1 * 80 + 2) * 2;
  struct Case {
    int32_t segment, offset, value;
  } cases[] = {{kTextVramSegment, cell, 0x14},
               {kTextVramSegment, cell + 1, 0xC1},
               {kTextVramSegment, kTextAttrOffset + cell, 0xE5},
               {kTextVramSegment, kTextAttrOffset + cell + 1, 0x00},
               {0x1234, cell, 0}};
  for (const Case& c : cases) {
    int32_t value = -1;
    peek_byte(c.segment, c.offset, value);
    EXPECT_EQ(value, c.value) << std::hex << c.segment << ":" << c.offset;
  }
}

TEST(PrintDotRow, ExactBytesOfTheFourForms) {
  struct Case {
    dot_row_variant variant;
    size_t count;
    std::string header, first_two;
  } cases[] = {
      {dot_row_variant::nec_2_rows, 640,
       std::string("\x1BT04\x1B"
                   "D\r\x1BS0640"),
       "\x34\xCD"},
      {dot_row_variant::nec_8_rows, 640,
       std::string("\x1B"
                   "D\x1BT16\r\x1BS0640"),
       "\x34\xCD"},
      {dot_row_variant::escp_4_dots, 1281,
       std::string("\x1B"
                   "3\x04\x1B*\x27\x01\x05"),
       std::string("\x12\x34\0\xAB\xCD\0", 6)},
      {dot_row_variant::escp_16_dots, 1281,
       std::string("\x1B"
                   "3\x10\x1B*\x27\x01\x05"),
       std::string("\x12\x34\0\xAB\xCD\0", 6)},
  };
  for (const Case& c : cases) {
    FreshRun run;
    std::vector<int32_t> columns(c.count, 0);
    columns[0] = 0x1234;
    columns[1] = 0xABCD;
    print_dot_row(c.variant, columns);
    const size_t per_column = c.first_two.size() / 2;
    const std::string rest((c.count - 2) * per_column, '\0');
    EXPECT_EQ(printer_bytes(run.machine), c.header + c.first_two + rest + "\r\n") << c.header;
  }
}

// Only text on the screen: the bands around the characters stay empty, and each cell carries
// the pattern the screen shows for it, rows 0-7 in the second band and rows 8-15 in the third;
// also a half of a double-byte character whose partner was written over.
TEST(HardCopyPage, TextOnlyScreenPrintsThePatternsAndNothingAroundThem) {
  for (dot_printer_family family : {kNecPrFamily, kEscPFamily}) {
    SCOPED_TRACE(family);
    FreshRun run;
    set_text_window(1, 20, 1, 80);
    put_text(1, 1, "A", 7, 0);
    put_text(5, 10, to_sjis("漢"), 2, 0);
    put_text(9, 1, to_sjis("漢漢漢"), 7, 0);
    put_text(9, 1, "B", 7, 0);  // the first right half stands alone
    put_text(9, 6, "C", 7, 0);  // so does the third left half
    put_text(20, 79, to_sjis("ｱ"), 4, 0);
    set_copy_printer(family);
    hard_copy();
    const std::string bytes = printer_bytes(run.machine);
    ASSERT_TRUE(is_hard_copy(bytes, family, 20));

    for (int row = 1; row <= 20; ++row) {
      std::vector<int32_t> text;  // the glyph columns of the row, cell by cell
      for (int cell = 0; cell < 80; ++cell)
        for (int32_t column : expected_columns(run.machine, {run.machine.text.char_at(row - 1, cell)}))
          text.push_back(column);
      for (int band = 1; band <= 4; ++band) {
        std::string want;
        for (int x = 0; x < 640; ++x) {
          const int32_t bits = band == 2 ? text[x] & 0xFF : band == 3 ? text[x] >> 8 : 0;
          if (family == kNecPrFamily) {
            want += static_cast<char>(bits);
            continue;
          }
          int32_t doubled = 0;
          for (int j = 0; j < 8; ++j)
            if (bits >> j & 1) doubled |= 3 << (14 - 2 * j);
          for (int twice = 0; twice < 2; ++twice)
            want += {static_cast<char>(doubled >> 8), static_cast<char>(doubled), '\0'};
        }
        if (family == kEscPFamily) want += std::string(3, '\0');
        EXPECT_EQ(band_data(bytes, family, row, band), want) << "row " << row << " band " << band;
      }
    }
    // The oracle is not empty: the rows written carry dots, the others none.
    EXPECT_NE(band_data(bytes, family, 9, 2).find_first_not_of('\0'), std::string::npos);
    EXPECT_EQ(band_data(bytes, family, 10, 2).find_first_not_of('\0'), std::string::npos);
    EXPECT_EQ(run.host.tones(), std::vector<int>{500});
  }
}

TEST(HardCopyPage, AnotherFamilyPrintsNoPictureButEjectsThePage) {
  FreshRun run;
  put_text(1, 1, "A", 7, 0);
  set_copy_printer(static_cast<dot_printer_family>(2));  // neither family
  hard_copy();
  EXPECT_EQ(printer_bytes(run.machine), std::string("\r\n\f\0", 4));
  EXPECT_EQ(run.host.tones(), std::vector<int>{500});
}

}  // namespace
