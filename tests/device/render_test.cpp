/*
 * Draws the machine's screen into a 640 x 400 picture of 0xRRGGBB pixels and compares it, cell by
 * cell or at single pixels, with what the attributes, cursor and graphics should give. The device
 * calls and direct writes change the machine of a FreshRun, and render_screen then reads that
 * machine. Its second argument picks the phase in which blinking text and the cursor are shown.
 * Further tests check the font's patterns, the text and attribute dumps, and the header of a
 * written PNG file.
 */
#include "machine/render.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>

#include "device/sjis.h"
#include "device/text_screen.h"
#include "host/png_writer.h"
#include "support/fresh_run.h"
#include "support/layers.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF;
// Unifont's pattern of "A", 16 rows.
constexpr uint8_t kGlyphA[16] = {0x00, 0x00, 0x00, 0x00, 0x18, 0x24, 0x24, 0x42,
                                 0x42, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x00, 0x00};

// The 20 x 8 pixels of a cell (row, column from 1) against what each should be.
void expect_cell(const std::vector<uint32_t>& picture, int row, int column,
                 const std::function<uint32_t(int y, int x)>& expected, const char* what) {
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 8; ++x) {
      // Row 2, column 3 starts at picture row 20 and pixel 16, so its first pixel is 20 * 640 + 16
      // = 12816.
      const size_t at = static_cast<size_t>((row - 1) * 20 + y) * 640 + (column - 1) * 8 + x;
      // A failed assert returns from this helper only, so one wrong cell gives one message and the
      // test goes on to its next cell.
      ASSERT_EQ(picture[at], expected(y, x)) << what << " at cell pixel row " << y << ", column " << x;
    }
}

// The 16 glyph rows sit in pixel rows 2 to 17 of the 20, and the range check also guards the array
// index. Bit 7 is the leftmost pixel: at y = 6 the byte is kGlyphA[4] = 0x18, which lights x = 3
// and 4.
bool glyph_a_on(int y, int x) {
  return y >= 2 && y < 18 && (kGlyphA[y - 2] & (0x80 >> x));
}

TEST(Render, ReverseCellLightsEverythingButTheGlyph) {
  FreshRun run;
  // Effect 2 is reverse. The pixel rows above and below the glyph have to light up too, since the
  // whole cell is inverted.
  put_text(1, 1, "A", 7, 2);
  const auto picture = render_screen(run.machine, true);
  expect_cell(
      picture, 1, 1, [](int y, int x) { return glyph_a_on(y, x) ? 0u : kWhite; }, "reverse A");
  EXPECT_EQ(picture[20 * 640], 0u);  // the cell below is untouched
}

TEST(Render, GlyphOverGraphicsInTheCellColour) {
  FreshRun run;
  // With a blue page behind the text, an unlit text pixel must show the graphics and not black.
  run.machine.graphics.pages[0].fill(1);  // palette 1: blue at intensity 15
  put_text(2, 3, "A", 2, 0);
  put_text(2, 4, "A", 2, 4);  // underline
  put_text(2, 5, "A", 2, 1);  // blink
  put_text(2, 6, "A", 2, 0);
  paint_attributes(2, 2, 6, 6, {.underline = true, .reverse = true, .secret = true},
                   2);  // secret wins over everything
  const auto shown = render_screen(run.machine, true);
  // The same machine is drawn in the other blink phase, where the blinking cell has to show
  // nothing but the graphics.
  const auto hidden = render_screen(run.machine, false);
  auto plain = [](int y, int x) { return glyph_a_on(y, x) ? kRed : kBlue; };
  expect_cell(shown, 2, 3, plain, "plain");
  expect_cell(
      shown, 2, 4, [&](int y, int x) { return y == 18 ? kRed : plain(y, x); }, "underline");
  expect_cell(shown, 2, 5, plain, "blink, shown phase");
  expect_cell(
      hidden, 2, 5, [](int, int) { return kBlue; }, "blink, hidden phase");
  expect_cell(
      shown, 2, 6, [](int, int) { return kBlue; }, "secret");
}

TEST(Render, CursorInvertsTheTwoBottomRowsOfItsCellWhenDrawnAndShown) {
  FreshRun run;
  run.machine.graphics.pages[0].fill(1);  // blue behind the text
  put_text(3, 10, "A", 2, 0);
  put_text(3, 11, "A", 2, 2);  // reverse: the cursor takes the cell's colour away there
  auto plain = [](int y, int x) { return glyph_a_on(y, x) ? kRed : kBlue; };
  auto reverse = [](int y, int x) { return glyph_a_on(y, x) ? kBlue : kRed; };
  // Wraps a cell's expected picture so that pixel rows 18 and 19 have the cursor's colour.
  // Capturing by copy matters, because the result is kept in a std::function after these
  // parameters are gone.
  auto under = [](auto cell, uint32_t cursor) {
    return [=](int y, int x) { return y >= 18 ? cursor : cell(y, x); };
  };
  struct Case {
    int column;
    bool visible;
    machine::CursorDrawing drawing;
    bool blink_phase;
    std::function<uint32_t(int, int)> expected;
    const char* what;
  };
  using machine::CursorDrawing;
  const Case cases[] = {
      {10, true, CursorDrawing::kDrawn, true, under(plain, kRed), "plain cell"},
      {11, true, CursorDrawing::kDrawn, true, under(reverse, kBlue), "reverse cell"},
      {10, true, CursorDrawing::kDrawn, false, plain, "blink off phase"},
      {10, true, CursorDrawing::kOmitted, true, plain, "copy of VRAM"},
      {10, false, CursorDrawing::kDrawn, true, plain, "switched off"},
  };
  for (const Case& c : cases) {
    // The cases share one run, so the position and the switch are set anew each time. The phase
    // and the drawing mode are arguments of the call and leave no state behind.
    set_cursor(3, c.column);
    show_cursor(c.visible ? 1 : 0);
    expect_cell(render_screen(run.machine, c.blink_phase, c.drawing), 3, c.column, c.expected, c.what);
  }
}

TEST(Render, GraphicsThroughThePaletteOrBlackWhenOff) {
  FreshRun run;
  // The three intensities run from 0 to 15 and become the red, green and blue bytes by repeating
  // the digit: 1, 2, 15 give 11h, 22h, FFh.
  run.machine.graphics.palette[3] = {1, 2, 15};
  // The arguments are page, x and y, so the pixel lies at 5 * 640 + 10 in the picture. It shows
  // once page 1 is the displayed one.
  run.machine.graphics.pixel(1, 10, 5) = 3;
  run.machine.graphics.display_page = 1;
  EXPECT_EQ(render_screen(run.machine, true)[5 * 640 + 10], 0x1122FFu);
  run.machine.graphics.display_on = false;
  EXPECT_EQ(render_screen(run.machine, true)[5 * 640 + 10], 0u);
}

TEST(Render, YenSignAtBackslashAndJisHalvesOfAKanji) {
  FreshRun run;
  // Unifont U+00A5.
  const std::array<uint8_t, 16> yen = {0x00, 0x00, 0x00, 0x00, 0x41, 0x22, 0x14, 0x08,
                                       0x7F, 0x08, 0x7F, 0x08, 0x08, 0x08, 0x00, 0x00};
  EXPECT_EQ(run.machine.font.cell_pattern(0x5C), yen);
  // NEC row 13 special (circled digit one, JIS 2D21): its halves are the two bytes of each row.
  const auto left = run.machine.font.cell_pattern(0x210D), right = run.machine.font.cell_pattern(0xA10D);
  // Side by side 07h and C0h make the row 0000011111000000, the top of the circle running across
  // both halves.
  EXPECT_EQ(left[0], 0x07);
  EXPECT_EQ(right[0], 0xC0);
  EXPECT_EQ(left[4], 0x43);
  EXPECT_EQ(right[4], 0x04);
  EXPECT_EQ(run.machine.font.cell_pattern(0x00), (std::array<uint8_t, 16>{}));
}

TEST(TextDump, KanjiOnceForTwoCellsKatakanaAsHalfWidthNulAsBlank) {
  FreshRun run;
  put_text(1, 3, to_sjis("ｺﾙﾄﾏﾝの換算 A\\~"), 7, 0);
  put_char(1, 20, 0x1E, 7);
  put_char(1, 21, 0x07, 7);
  // The indices count from 0, so this is column 31. It writes the character without an attribute,
  // which is why the dump still has 00 there.
  run.machine.text.char_at(0, 30) = 0xC114;  // a right half alone
  EXPECT_EQ(screen_row(run.machine, 1), "  ｺﾙﾄﾏﾝの換算 A\\~  ↑" + std::string(60, ' '));
  auto hex = [](const char* byte, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += byte;
    return s;
  };
  // Columns 3 to 17 hold the text: five katakana, three kanji in two cells each, and four single
  // characters, 15 in all. Columns 20 and 21 come from put_char. The counts 2 + 15 + 2 + 2 + 59
  // make 80 cells, or 160 digits and a newline.
  const std::string row1 = hex("00", 2) + hex("E1", 15) + hex("00", 2) + hex("E1", 2) + hex("00", 59) + "\n";
  EXPECT_EQ(machine::attr_dump(run.machine).substr(0, 161), row1);
}

TEST(WritePng, WritesAnRgbFileAndFailsWithoutADirectory) {
  FreshRun run;
  const std::string path = ::testing::TempDir() + "render_test.png";
  ASSERT_TRUE(host::write_png(path, render_screen(run.machine, true), 640, 400));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // These 26 bytes are the 8-byte signature, the length and name of the first chunk, width,
  // height, bit depth and colour type. Numbers are stored high byte first: 02h 80h is 640.
  unsigned char header[26] = {};
  ASSERT_EQ(std::fread(header, 1, sizeof header, f), sizeof header);
  std::fclose(f);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
  EXPECT_EQ(header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19], 640);  // width
  EXPECT_EQ(header[24], 8);                                                            // bit depth
  EXPECT_EQ(header[25], 2);                                                            // RGB
  std::remove(path.c_str());
  EXPECT_FALSE(host::write_png("/nonexistent-dir/x.png", std::vector<uint32_t>(640 * 400), 640, 400));
}

}  // namespace
