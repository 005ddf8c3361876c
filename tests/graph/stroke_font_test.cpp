/*
 * Checks the stroke font in two steps: glyph_strokes() turns a character code and its cell number
 * into points and pen flags, and draw_text() scales, shifts and turns them and sends them to the
 * open device. A cell is 9 grid units wide and one character size across, so a grid unit is size /
 * 9 page units. Most drawing tests go through plot_text() and pen_points(), which reduce a text to
 * its pen points in plotter units, the last one being the line feed. Size, angle, origin and
 * position are shared settings and have to be set before the text is drawn.
 */
#include "graph/stroke_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "device/sjis.h"
#include "graph/graph_state.h"
#include "graph/graph_test_support.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "support/layers.h"

using Lines = std::vector<std::string>;

namespace {

// A pen step read back from a plotter line: down is true for a drawn PD step and false for a PU
// move, with x and y in plotter units.
struct Point {
  bool down;
  int x, y;
};

// Lines that parse_pen_line() does not take, such as the LT lines around a text, are skipped. The
// indexes of the result therefore count pen steps, not lines.
std::vector<Point> pen_points(const Lines& lines) {
  std::vector<Point> points;
  for (const auto& l : lines) {
    Point p{};
    if (parse_pen_line(l, p.down, p.x, p.y)) points.push_back(p);
  }
  return points;
}

// Plotter lines of one text drawn at page point (50, 50) in size 4.5 (one grid unit = 36 plotter units).
Lines plot_text(const std::string& text, int origin, float angle = 0.0f) {
  // A new capture starts each text from the same defaults, so two results can be compared
  // directly. Clearing the lines after the settings and the move leaves just what draw_text()
  // sends.
  PlotterCapture cap;
  cap.open_plotter();
  set_char_size(4.5f);
  set_text_angle(angle);
  set_text_origin(origin);
  move_to(50.0f, 50.0f);
  cap.lines.clear();
  draw_text(text);
  return cap.lines;
}

}  // namespace

TEST(GlyphStrokes, DecodesPointsInCharacterUnits) {
  glyph_coords xs{}, ys{};
  glyph_pens pens{};
  int count = 0;
  // The second argument is the cell number, counted from 1. In cell 2 the x values start at 1.0,
  // so grid x = 3 becomes 1 + 3 / 9, while y is simply the grid value over 9.
  glyph_strokes('1', 2, xs, ys, pens, count);  // M3,11 D4,12 D4,4 M3,4 D5,4
  ASSERT_EQ(count, 5);
  const int gx[] = {3, 4, 4, 3, 5}, gy[] = {11, 12, 4, 4, 4}, gp[] = {0, 1, 1, 0, 1};
  for (int k = 0; k < 5; ++k) {
    EXPECT_FLOAT_EQ(xs[k], 1.0f + gx[k] / 9.0f) << k;
    EXPECT_FLOAT_EQ(ys[k], gy[k] / 9.0f) << k;
    EXPECT_EQ(pens[k], gp[k]) << k;
  }
}

// Control codes, DEL and bytes above the ASCII range give the space glyph: a single pen-up move to
// grid (9, 0). In cell 3 that is x = 2 + 9 / 9 = 3, the start of cell 4.
TEST(GlyphStrokes, CodesOutsideTheFontAreTheSpace) {
  for (int code : {0x20, 0x00, 0x1F, 0x7F, 0x82, 0xB1, 0xFC}) {
    glyph_coords xs{}, ys{};
    glyph_pens pens{};
    int count = 0;
    glyph_strokes(code, 3, xs, ys, pens, count);
    ASSERT_EQ(count, 1) << code;
    EXPECT_FLOAT_EQ(xs[0], 3.0f);  // M9,0: the next cell
    EXPECT_FLOAT_EQ(ys[0], 0.0f);
    EXPECT_EQ(pens[0], 0);
  }
}

// Glyphs must open with a move, or a line would be drawn from the end of the character before.
// Heights may reach 15 grid units, more than the 9 of the width, and the count must stay within
// kMaxGlyphPoints.
TEST(GlyphStrokes, EveryGlyphStartsWithAMoveAndStaysOnTheGrid) {
  for (int code = 0x20; code <= 0x7E; ++code) {
    glyph_coords xs{}, ys{};
    glyph_pens pens{};
    int count = 0;
    glyph_strokes(code, 1, xs, ys, pens, count);
    ASSERT_GE(count, 1) << code;
    ASSERT_LE(count, kMaxGlyphPoints) << code;
    EXPECT_EQ(pens[0], 0) << code;
    for (int k = 0; k < count; ++k) {
      EXPECT_GE(xs[k], 0.0f);
      EXPECT_LE(xs[k], 1.0f);
      EXPECT_GE(ys[k], 0.0f);
      EXPECT_LE(ys[k] * 9.0f, 15.0f + 1e-4f);
    }
  }
}

TEST(GlyphStrokes, SampleGlyphsAsTabled) {
  struct Case {
    int code;
    // For example, -104 is a move to grid (1, 4) and 111 a line to (1, 11). The sign carries the
    // pen, so it is taken off before dividing by 100.
    std::vector<int> words;  // 100 x + y, negative for a move (-0 never occurs here)
  };
  const Case cases[] = {
      {'A', {-104, 111, 212, 612, 711, 704, -108, 708}},
      {0x5C, {-112, 409, -712, 409, 404, -208, 608, -206, 606}},  // the yen sign
      {'|', {-415, 400}},
      {'g', {-607, 409, 209, 108, 105, 204, 404, 606, -609, 602, 501, 201, 102}},
      {'~', {-108, 209, 309, 507, 607, 708}},
  };
  for (const auto& c : cases) {
    glyph_coords xs{}, ys{};
    glyph_pens pens{};
    int count = 0;
    glyph_strokes(c.code, 1, xs, ys, pens, count);
    ASSERT_EQ(count, static_cast<int>(c.words.size())) << c.code;
    for (int k = 0; k < count; ++k) {
      int w = c.words[static_cast<size_t>(k)];
      int x = std::abs(w) / 100, y = std::abs(w) % 100;
      EXPECT_EQ(nint(xs[k] * 9.0f), x) << c.code << " " << k;
      EXPECT_EQ(nint(ys[k] * 9.0f), y) << c.code << " " << k;
      EXPECT_EQ(pens[k], w > 0 ? 1 : 0) << c.code << " " << k;
    }
  }
}

TEST(DrawText, PlotterLinesOfOneCharacter) {
  PlotterCapture cap;
  cap.open_plotter();
  set_char_size(2.5f);  // one grid unit = 20 plotter units
  set_text_origin(1);
  move_to(50.0f, 50.0f);
  cap.lines.clear();
  draw_text("1  ");  // trailing blanks are not drawn
  // The first LT makes the strokes solid and the last one brings back the current line type, here
  // type 1. The points are 3600 plus 20 per grid unit: (3, 11) gives 3660 and 3820. The feed goes
  // back to the starting x and down 1.5 sizes, to 46.25 x 72 = 3330.
  EXPECT_EQ(cap.lines, (Lines{"LT;", "PU  3660  3820;", "PD  3680  3840;", "PD  3680  3680;",
                              "PU  3660  3680;", "PD  3700  3680;", "PU  3600  3330;", "LT;"}));
  EXPECT_FLOAT_EQ(plot_window().current_y, 50.0f - 2.5f * 1.5f);
  EXPECT_EQ(pen_state().pen_down, 0);
}

// Codes run bottom, middle, top within left, centre and right. For "AB" in code 5 the shift is
// half of two sizes to the left, 324 units, and 0.85 of a size down, 275.4 units. Both compared
// points are rounded to whole units, so they may differ by up to 1.
TEST(DrawText, NineOriginCodesShiftTheWholeText) {
  const std::string text = "AB";
  const std::vector<Point> base = pen_points(plot_text(text, 1));
  const float n = 2.0f, unit = 4.5f * 72.0f;  // plotter units per character size
  const float dx[] = {0, 0, 0, -n / 2, -n / 2, -n / 2, -n, -n, -n};
  const float dy[] = {0, -0.85f, -1.7f, 0, -0.85f, -1.7f, 0, -0.85f, -1.7f};
  for (int code = 1; code <= 9; ++code) {
    std::vector<Point> points = pen_points(plot_text(text, code));
    ASSERT_EQ(points.size(), base.size());
    for (size_t k = 0; k + 1 < points.size(); ++k) {  // the last is the line feed
      EXPECT_NEAR(points[k].x, base[k].x + dx[code - 1] * unit, 1.0) << code << " " << k;
      EXPECT_NEAR(points[k].y, base[k].y + dy[code - 1] * unit, 1.0) << code << " " << k;
      EXPECT_EQ(points[k].down, base[k].down);
    }
  }
  // Codes outside 1-9 act as 1.
  EXPECT_EQ(plot_text(text, 0), plot_text(text, 1));
}

// Centring goes by the cell and not by the ink. The cell is 324 units wide and starts at 3600 -
// 162, so the digit runs from 3474 to 3654 and stands slightly left of the point. Code 4 adds no
// vertical shift.
TEST(DrawText, OriginFourCentresTheDigitZero) {
  // "0" spans grid x 1-6 of its 9-unit cell; centred, the cell runs from -0.5 to +0.5 sizes.
  std::vector<Point> points = pen_points(plot_text("0", 4));
  points.pop_back();
  int lo = points[0].x, hi = points[0].x;
  for (const auto& p : points) {
    lo = std::min(lo, p.x);
    hi = std::max(hi, p.x);
  }
  EXPECT_EQ(lo, 3600 - 162 + 36);      // x = 1
  EXPECT_EQ(hi, 3600 - 162 + 6 * 36);  // x = 6
  EXPECT_EQ(points[0].y, 3600 + 4 * 36);
}

// Turned by 90 degrees, the right-hand end of the text is its upper end, so no point may lie above
// y = 3600. The middle origin keeps the strokes within 0.85 of a size on either side of the line
// through the point.
TEST(DrawText, AngleNinetyAndOriginEightReadUpwardsEndingAtThePoint) {
  std::vector<Point> points = pen_points(plot_text("20", 8, 90.0f));
  Point feed = points.back();
  points.pop_back();
  for (const auto& p : points) {
    EXPECT_LE(p.y, 3600);
    EXPECT_LE(std::abs(p.x - 3600), nint(0.85f * 4.5f * 72.0f));
  }
  // "2" before "0": the first glyph's points are the lowest.
  EXPECT_LT(points.front().y, points.back().y);
  // Line feed: one size to the right.
  EXPECT_EQ(feed.x, 3600 + nint(4.5f * 72.0f));
  // The feed is turned with the text: 1.5 sizes down would have become x, but its x distance is
  // checked here as one size, 324 units, with y unchanged.
  EXPECT_EQ(feed.y, 3600);
}

// The first point of "-" lies 0.5 right and 4.0 up before turning. At 30 degrees that becomes
// about (-1.567, 3.714) page units from the start, sent as 3487 and 3867.
TEST(DrawText, AnyAngleTurnsThePoints) {
  std::vector<Point> points = pen_points(plot_text("-", 1, 30.0f));  // M1,8 D6,8
  const float t = 30.0f * 0.017453292f, s = 4.5f;
  float sx = 1.0f / 9.0f * s, sy = 8.0f / 9.0f * s;
  EXPECT_EQ(points[0].x, nint((50.0f + sx * std::cos(t) - sy * std::sin(t)) * 72.0f));
  EXPECT_EQ(points[0].y, nint((50.0f + sx * std::sin(t) + sy * std::cos(t)) * 72.0f));
}

// Even a text without strokes takes up a line: the position drops by 1.5 x 2 = 3 units to 47, and
// 47 x 72 = 3384. The line type is switched to solid and back as for any other text.
TEST(DrawText, BlankTextMovesDownALineAndResendsTheLineType) {
  PlotterCapture cap;
  cap.open_plotter();
  set_line_type(3);
  set_char_size(2.0f);
  move_to(50.0f, 50.0f);
  cap.lines.clear();
  draw_text("   ");
  EXPECT_EQ(cap.lines, (Lines{"LT;", "PU  3600  3384;", "LT     3   .80;"}));
  EXPECT_FLOAT_EQ(plot_window().current_y, 47.0f);
}

// With size zero draw_text() returns before the line type and the feed, so there is neither output
// nor a change of position.
TEST(DrawText, SizeZeroDoesNothingAtAll) {
  PlotterCapture cap;
  cap.open_plotter();
  set_char_size(0.0f);
  move_to(50.0f, 50.0f);
  cap.lines.clear();
  draw_text("ABC");
  EXPECT_TRUE(cap.lines.empty());
  EXPECT_FLOAT_EQ(plot_window().current_y, 50.0f);
}

// Unlike open_output(), a text drawn before the set-up does not start it; the output device stays
// 0.
TEST(DrawText, BeforeTheSetUpNothingHappens) {
  FreshRun run;
  draw_text("ABC");
  EXPECT_EQ(graphics_state().output_device, 0);
}

// The kanji is two bytes in Shift JIS and so takes two blank cells. Origin 7 shifts the text by
// its full length, so a wrong cell count would move the "A" and show up here.
TEST(DrawText, KanjiBytesTakeOneEmptyCellEach) {
  EXPECT_EQ(plot_text(to_sjis("漢") + "A", 7), plot_text("  A", 7));
}

TEST(DrawText, InTheUserWindowThePositionIsConvertedAndTheModeKept) {
  PlotterCapture cap;
  cap.open_plotter();
  set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
  set_user_window(0.0f, 20.0f, 0.0f, 1.2f);
  set_char_size(2.0f);
  move_to(10.0f, 0.6f);  // page (77.5, 51.5)
  cap.lines.clear();
  draw_text(" ");
  EXPECT_EQ(graphics_state().coordinate_mode, 2);
  EXPECT_EQ(cap.lines[1], "PU  5580  3492;");  // page (77.5, 48.5)
  // The line feed is reckoned in page units, 3 down, and then converted back: 3 x 1.2 / 77 is
  // about 0.047 in user units, as the frame is 77 units high.
  EXPECT_NEAR(plot_window().current_y, 0.6f - 3.0f * 1.2f / 77.0f, 1e-5f);
}

TEST(DrawText, ScreenStrokesAreSolidAndTheLineTypeComesBack) {
  FreshRun run;
  ensure_graphics();
  set_line_type(3);
  set_char_size(9.0f);  // one grid unit = 1 page unit = 3.4 pixels
  set_text_origin(1);
  move_to(50.0f, 50.0f);
  draw_text("-");  // from grid (1, 8) to (6, 8)
  int y = 39 + nint(58.0f * 3.4f);
  int x0 = 1 + nint(51.0f * 3.4f), x1 = 1 + nint(56.0f * 3.4f);
  // Style 5 would leave gaps, so a full count of 18 pixels, columns 174 to 191, shows that the
  // glyph was drawn solid. The two checks after it show the dashed type in force again.
  EXPECT_EQ(count_pixels(run.machine, 15, x0, x1, y, y), x1 - x0 + 1);
  EXPECT_EQ(pen_state().screen_line_style, 5);
  EXPECT_EQ(pen_state().line_type, 3);
}

TEST(DrawText, SuccessiveTextsStackOneAndAHalfSizesApart) {
  PlotterCapture cap;
  cap.open_plotter();
  set_char_size(2.0f);
  set_text_origin(9);
  // The feed starts from the position given and not from the shifted text, so x stays 122 with a
  // right-hand origin and each text lowers y by 3.
  move_to(122.0f, 88.0f);
  draw_text("  A=   0.3000");
  EXPECT_FLOAT_EQ(plot_window().current_y, 85.0f);
  draw_text("  B=   2.0000");
  EXPECT_FLOAT_EQ(plot_window().current_y, 82.0f);
  EXPECT_FLOAT_EQ(plot_window().current_x, 122.0f);
}
