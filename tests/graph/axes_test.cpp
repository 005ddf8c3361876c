/*
 * Checks axis, number label, frame and grid drawing by what comes out: the command lines of a
 * captured plotter, or the pixels of a screen. An axis test sets up a frame and a data window,
 * draws, and reads the line stream back, with ticks_in finding the tick strokes and plotted_texts
 * the numbers. Expected positions rest on 72 plotter units to a page unit, so the frame corner
 * (30, 13) is 2160, 936 and the corner (125, 90) is 9000, 6480. Drawing state outlives a call, so
 * several tests also check the clipping, coordinate mode or text settings left behind.
 */
#include "graph/axes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graph/graph_state.h"
#include "graph/graph_test_support.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "graph/grid.h"
#include "graph/number_label.h"
#include "support/layers.h"

using Lines = std::vector<std::string>;

namespace {

struct Tick {
  int x, y;    // where it starts
  int dx, dy;  // its length
};

// A tick is a pen-up move to a point of `starts` on the axis line (y of a horizontal axis, x of a
// vertical one) followed, after an input-window line or none, by a pen-down step across the axis,
// shorter than 2 page units.
std::vector<Tick> ticks_in(const Lines& lines, bool horizontal, std::vector<int> starts) {
  std::vector<Tick> ticks;
  // Stopping one line early keeps lines[j] valid at j = i + 1. Stepping over an input-window line
  // can still take j past the end, hence the second bounds check below.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    bool down = false;
    int x = 0, y = 0;
    if (!parse_pen_line(lines[i], down, x, y) || down) continue;
    if (std::find(starts.begin(), starts.end(), horizontal ? y : x) == starts.end()) continue;
    size_t j = i + 1;
    if (lines[j].compare(0, 2, "IW") == 0) ++j;
    bool down2 = false;
    int x2 = 0, y2 = 0;
    if (j >= lines.size() || !parse_pen_line(lines[j], down2, x2, y2) || !down2) continue;
    bool across = horizontal ? (x2 == x && y2 != y) : (y2 == y && x2 != x);
    // The length limit matters for a vertical axis: the bottom axis line, PU 2160 936 then PD 9000
    // 936, also starts at x = 2160 and runs across, but it is 6840 long. A long tick of 1.5 page
    // units is 108 and passes.
    bool short_enough = std::abs(x2 - x) + std::abs(y2 - y) < 144;  // under 2 page units: not an axis line
    if (across && short_enough) ticks.push_back({x, y, x2 - x, y2 - y});
  }
  return ticks;
}

// A plotter with the result graphs' frame and data window.
struct FramedPlot {
  PlotterCapture cap;
  // With the default window one x unit is 95 / 20 = 4.75 page units, or 342 plotter units, and 0.1
  // in y is 462 plotter units.
  FramedPlot(float x_lo = 0.0f, float x_hi = 20.0f, float y_lo = 0.0f, float y_hi = 1.2f) {
    cap.open_plotter();
    set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
    set_user_window(x_lo, x_hi, y_lo, y_hi);
    // Drops what the setup sent, so that lines[0] is the first line of the drawing under test.
    cap.lines.clear();
  }
};

// plotted_texts recognises only the spellings it is given. The list therefore also holds texts
// that must not turn up, such as "0.0", "0.20" or the numbers of unlabelled ticks, so that a wrong
// label shows as a difference.
const std::vector<std::string> kNumbers = {"0",   "1",   "2",   "5",   "10",  "15",  "20",  "0.0",
                                           "0.2", "0.4", "0.6", "0.8", "1.0", "1.2", "0.1", "3",
                                           "4",   "6",   "7",   "8",   "9",   "19",  "1.1", "0.20"};

}  // namespace

TEST(Axes, FrequencyAxisHas21TicksNumberedEveryFifth) {
  FramedPlot plot;
  // From 0 to 20 with a tick every 1 and a long, numbered one every 5. Short ticks are 0.75 page
  // units (54 plotter units), long ones 1.5 (108), and the numbers have size 2.5.
  draw_x_axis(0.0f, 20.0f, 1.0f, 5, 0.0f, 0.75f, 1.5f, 2.5f, 2);
  const Lines& lines = plot.cap.lines;
  EXPECT_EQ(lines[0], "LT;");
  EXPECT_EQ(lines[1], "PU  2160   936;");  // the axis line
  EXPECT_EQ(lines[2], "PD  9000   936;");
  std::vector<Tick> ticks = ticks_in(lines, true, {936});
  ASSERT_EQ(ticks.size(), 21u);
  for (size_t i = 0; i < ticks.size(); ++i) {
    // Tick 5, for example, stands at (30 + 23.75) * 72 = 3870.
    EXPECT_EQ(ticks[i].x, nint((30.0f + 4.75f * i) * 72.0f)) << i;
    EXPECT_EQ(ticks[i].y, 936);
    EXPECT_EQ(ticks[i].dx, 0);
    EXPECT_EQ(ticks[i].dy, i % 5 == 0 ? 108 : 54) << i;
  }
  EXPECT_EQ(plotted_texts(lines, kNumbers, 2.5f, 7200), (Lines{"0", "5", "10", "15", "20"}));
  // The number stands 0.3 sizes below the axis: the move before the first label.
  auto first_text = std::find(lines.begin() + 3, lines.end(), "LT;");
  ASSERT_NE(first_text, lines.end());
  // At size 2.5 the drop is 0.75 page units: (13 - 0.75) * 72 = 882. The search starts after the
  // axis line because lines[0] is an LT line too.
  EXPECT_EQ(*(first_text - 1), "PU  2160   882;");
  EXPECT_EQ(lines.back(), "PU;");
  EXPECT_EQ(graphics_state().clipping, 1);
  EXPECT_EQ(graphics_state().coordinate_mode, 2);
}

// 0.1 has no exact float value, so twelve steps need not land exactly on 1.2, and a bare
// comparison with the end could lose the thirteenth tick. The count and the last position, the
// frame's top at 6480, both guard against that.
TEST(Axes, MagnitudeAxisKeepsItsLastTickDespiteRounding) {
  FramedPlot plot;
  draw_y_axis(0.0f, 1.2f, 0.1f, 2, 0.0f, 0.75f, 1.5f, 2.5f, 2);
  std::vector<Tick> ticks = ticks_in(plot.cap.lines, false, {2160});
  ASSERT_EQ(ticks.size(), 13u);
  for (size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(ticks[i].x, 2160);
    EXPECT_EQ(ticks[i].dy, 0);
    EXPECT_EQ(ticks[i].dx, i % 2 == 0 ? 108 : 54) << i;
  }
  EXPECT_EQ(ticks.back().y, 6480);
  EXPECT_EQ(plotted_texts(plot.cap.lines, kNumbers, 2.5f, 7200),
            (Lines{"0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2"}));
}

// The data window is reversed along with the axis limits, while the step stays positive: the
// direction comes from the limits alone.
TEST(Axes, ReversedAxisRunsItsTicksDownFromTheStart) {
  FramedPlot plot(20.0f, 0.0f);
  draw_x_axis(20.0f, 0.0f, 1.0f, 5, 0.0f, 0.75f, 1.5f, 2.5f, 2);
  std::vector<Tick> ticks = ticks_in(plot.cap.lines, true, {936});
  ASSERT_EQ(ticks.size(), 21u);
  EXPECT_EQ(ticks.front().x, 2160);  // 20 stands at the left edge
  EXPECT_EQ(ticks.back().x, 9000);
  EXPECT_EQ(plotted_texts(plot.cap.lines, kNumbers, 2.5f, 7200), (Lines{"20", "15", "10", "5", "0"}));
}

TEST(Axes, LogarithmicAxisPlacesEvenValuesAtTheirLogarithms) {
  FramedPlot plot(0.0f, 1.0f);
  // The negative count selects the logarithmic axis, with every third tick long and numbered. The
  // limits are the values 1 and 10, but the data window holds their logarithms, 0 and 1.
  draw_x_axis(1.0f, 10.0f, 1.0f, -3, 0.0f, 0.75f, 1.5f, 2.5f, 2);
  std::vector<Tick> ticks = ticks_in(plot.cap.lines, true, {936});
  ASSERT_EQ(ticks.size(), 10u);
  for (size_t i = 0; i < ticks.size(); ++i) {
    // The value 4 (i = 3) belongs at 2160 + 0.602 * 6840, about 6278. One plotter unit of slack
    // covers the rounding.
    EXPECT_NEAR(ticks[i].x, 2160 + std::log10(1.0 + i) * 6840, 1.0) << i;
    EXPECT_EQ(ticks[i].dy, i % 3 == 0 ? 108 : 54) << i;
  }
  EXPECT_EQ(plotted_texts(plot.cap.lines, kNumbers, 2.5f, 7200), (Lines{"1", "4", "7", "10"}));
}

TEST(Axes, CrossingTicksStraddleTheAxis) {
  FramedPlot plot;
  draw_x_axis(0.0f, 2.0f, 1.0f, 2, 0.0f, -0.75f, 1.5f, 2.5f, 0);
  // Crossing ticks do not start on the axis line, so both start rows are passed: 54 below it for
  // long ticks and 27 above it for short ones.
  std::vector<Tick> ticks = ticks_in(plot.cap.lines, true, {936 - 54, 936 + 27});
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks[0].y, 936 - 54);  // long: half of 1.5 below the axis, then up 1.5
  EXPECT_EQ(ticks[0].dy, 108);
  EXPECT_EQ(ticks[1].y, 936 + 27);  // short of -0.75: from above the axis downwards
  EXPECT_EQ(ticks[1].dy, -54);
  EXPECT_TRUE(plotted_texts(plot.cap.lines, kNumbers, 2.5f, 7200).empty());
}

// With both tick lengths 0 the axis line is dropped too, but the pen still moves to the tick
// position because label mode 1 has numbers to place.
TEST(Axes, NoAxisLineWithoutTicks) {
  FramedPlot plot;
  draw_x_axis(0.0f, 2.0f, 1.0f, 1, 0.0f, 0.0f, 0.0f, 2.5f, 1);
  // The first tick's move and the clipping come straight after the line type: no axis line.
  EXPECT_EQ(Lines(plot.cap.lines.begin(), plot.cap.lines.begin() + 3),
            (Lines{"LT;", "PU  2160   936;", "IW     0     0 10000  7200;"}));
}

TEST(Axes, LabelModesSetTheTextSettingsAndOffsets) {
  struct Case {
    bool x_axis;
    int mode;
    float angle;
    int origin;
    float offset;  // from the tick's end (offset >= 0) or from the axis (offset < 0), in sizes
  };
  const Case cases[] = {
      {true, 1, 0.0f, 4, 0.2f},   {true, 2, 0.0f, 6, -0.3f},  {true, 3, 90.0f, 8, -0.2f},
      {true, 7, 0.0f, 4, 0.2f},   {false, 1, 0.0f, 2, 0.35f}, {false, 2, 0.0f, 8, -0.2f},
      {false, 3, 0.0f, 2, -0.2f}, {false, 7, 0.0f, 2, 0.0f},
  };
  for (const auto& c : cases) {
    // A new plot for each case, so the first label found below belongs to this case's axis.
    FramedPlot plot;
    if (c.x_axis) {
      draw_x_axis(0.0f, 1.0f, 1.0f, 1, 0.0f, 0.75f, 1.5f, 2.0f, c.mode);
    } else {
      draw_y_axis(0.0f, 1.0f, 1.0f, 1, 0.0f, 0.75f, 1.5f, 2.0f, c.mode);
    }
    EXPECT_FLOAT_EQ(pen_state().text_angle, c.angle) << c.mode;
    EXPECT_EQ(pen_state().text_origin, c.origin) << c.mode;
    EXPECT_FLOAT_EQ(pen_state().char_size, 2.0f);
    const Lines& lines = plot.cap.lines;
    // Skips lines[0], the axis's own LT line. The next one opens the first label, and the line
    // before it is the move that places the label.
    auto first_text = std::find(lines.begin() + 1, lines.end(), "LT;");
    ASSERT_NE(first_text, lines.end()) << c.mode;
    bool down = false;
    int x = 0, y = 0;
    ASSERT_TRUE(parse_pen_line(*(first_text - 1), down, x, y));
    // Mode 1 of the x axis expects 1.5 + 0.2 * 2 = 1.9 page units, 137 plotter units above the
    // line; mode 2 expects -0.6, 43 below it. An offset of 0 counts as from the tick's end, so
    // mode 7 of the y axis expects 108.
    float along = c.offset >= 0.0f ? 1.5f + c.offset * 2.0f : c.offset * 2.0f;
    int across = c.x_axis ? y - 936 : x - 2160;
    EXPECT_EQ(across, nint(along * 72.0f)) << c.x_axis << " " << c.mode;
  }
}

// Each call breaks one condition: a step of 0, a count of 0, and an axis that starts and ends at
// 5. A refused axis sends nothing, not even its line type.
TEST(Axes, AxisWithoutAStepOrCountIsRefused) {
  FramedPlot plot;
  draw_x_axis(0.0f, 20.0f, 0.0f, 5, 0.0f, 0.75f, 1.5f, 2.5f, 2);
  draw_x_axis(0.0f, 20.0f, 1.0f, 0, 0.0f, 0.75f, 1.5f, 2.5f, 2);
  draw_x_axis(5.0f, 5.0f, 1.0f, 1, 0.0f, 0.75f, 1.5f, 2.5f, 2);
  EXPECT_TRUE(plot.cap.lines.empty());
}

TEST(NumberDigits, HowValuesPrint) {
  struct Case {
    float value;
    int before, decimals, bad;
  };
  // The places before the point include a minus sign and a leading zero: -12.5 gives 3 and 0.2
  // gives 1. A value that cannot be shown sets bad and leaves both counts at 0, as with 0.0000005,
  // which is below the sixth decimal, or 1.0e10, which has too many digits.
  const Case cases[] = {
      {0.0f, 1, 0, 0},        {5.0f, 1, 0, 0},         {0.2f, 1, 1, 0},      {1.2f, 1, 1, 0},
      {-12.5f, 3, 1, 0},      {0.125f, 1, 3, 0},       {0.000001f, 1, 6, 0}, {0.0000005f, 0, 0, 1},
      {-0.0000005f, 0, 0, 1}, {123456789.0f, 9, 0, 0}, {1.0e10f, 0, 0, 1},
  };
  for (const auto& c : cases) {
    // No case expects -1, so an output that number_digits failed to set would show.
    int before = -1, decimals = -1, bad = -1;
    number_digits(c.value, before, decimals, bad);
    EXPECT_EQ(before, c.before) << c.value;
    EXPECT_EQ(decimals, c.decimals) << c.value;
    EXPECT_EQ(bad, c.bad) << c.value;
  }
}

TEST(NumberLabels, TextsByStepAndValue) {
  struct Case {
    float step, value;
    const char* text;  // nullptr: nothing drawn
  };
  const Case cases[] = {
      {5.0f, 0.0f, "0"},
      {0.2f, 0.0000005f, "0"},  // closer to 0 than 0.000001
      {0.0000005f, 0.0f, "0"},
      {0.0000005f, 3.0f, nullptr},  // the step cannot be shown
      {1.0f, 1.0e10f, nullptr},     // the value does not fit F16.6
      {5.0f, 15.0f, "15"},
      {0.2f, 1.0f, "1.0"},  // the step needs one decimal
      {0.2f, -0.2f, "-0.2"},
      {0.25f, 1234.25f, "1234.25"},            // width 9: decimals kept
      {0.25f, 12345.25f, "12345"},             // width 10: no decimals
      {0.5f, 1234567.5f, "1234568"},           // width 11
      {0.5f, 123456789.0f, "123456792"},       // the REAL nearest to 123456789
      {0.000001f, 123456789.0f, "123456792"},  // field of 18, wider than the 15-character text
  };
  for (const auto& c : cases) {
    FramedPlot plot;
    use_page_units();
    set_char_size(2.0f);
    set_text_origin(1);
    move_to(50.0f, 50.0f);
    // Only the label's own lines may remain, since the cases without text compare the whole
    // capture.
    plot.cap.lines.clear();
    draw_number_label(c.step, c.value);
    std::vector<std::string> expected;
    if (c.text) expected.push_back(c.text);
    // Near misses stand beside the right texts, such as "1" for "1.0" or "-.2" for "-0.2", so that
    // a wrongly formatted label is reported as what it reads.
    std::vector<std::string> candidates = {"0",       "15",        "1.0",      "1",     "-0.2",
                                           "-.2",     "1234.25",   "1234.2",   "12345", "12345.2",
                                           "1234568", "123456792", "12345679", "3"};
    EXPECT_EQ(plotted_texts(plot.cap.lines, candidates, 2.0f, 7200), expected) << c.step << " " << c.value;
    if (c.text) {
      EXPECT_EQ(graphics_state().clipping, 1);
    } else {
      EXPECT_EQ(plot.cap.lines, (Lines{"IW     0     0 10000  7200;"}));  // opened, left for the axis
      EXPECT_EQ(graphics_state().clipping, 0);
    }
  }
}

TEST(FrameAxes, PlotterStyleTwoDrawsTheClosedFrameWithoutAnyGrid) {
  PlotterCapture cap;
  cap.open_plotter();
  set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
  cap.lines.clear();
  // No user window is set first: the limits given here have to place the ticks.
  draw_frame_axes(0.0f, 20.0f, 1.0f, 5, 0.0f, 1.2f, 0.1f, 2, 2.5f, 2);
  const Lines& lines = cap.lines;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "LT     1   .30;"), 0);
  EXPECT_EQ(ticks_in(lines, true, {936}).size(), 21u);
  EXPECT_EQ(ticks_in(lines, false, {2160}).size(), 13u);
  // The two axes already form the left and bottom sides. The closing stroke runs from the top left
  // corner to the top right and down to the bottom right.
  const Lines closing = {"PU  2160  6480;", "PD  9000  6480;", "PD  9000   936;", "PU;"};
  ASSERT_GE(lines.size(), closing.size());
  EXPECT_EQ(Lines(lines.end() - 4, lines.end()), closing);
  EXPECT_EQ(graphics_state().coordinate_mode, 2);
}

TEST(FrameAxes, StyleZeroLeavesTheFrameOpenAndStyleThreeAddsADashedGrid) {
  PlotterCapture bare;
  bare.open_plotter();
  set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
  bare.lines.clear();
  draw_frame_axes(0.0f, 20.0f, 1.0f, 5, 0.0f, 1.2f, 0.1f, 2, 2.5f, 0);
  // A line to the top right corner is part of the closing stroke, so its absence shows that the
  // frame stayed open.
  EXPECT_EQ(std::count(bare.lines.begin(), bare.lines.end(), "PD  9000  6480;"), 0);

  PlotterCapture dashed;
  dashed.open_plotter();
  set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
  dashed.lines.clear();
  draw_frame_axes(0.0f, 20.0f, 1.0f, 5, 0.0f, 1.2f, 0.1f, 2, 2.5f, 3);
  const Lines& lines = dashed.lines;
  auto grid = std::find(lines.begin(), lines.end(), "LT     1   .30;");
  ASSERT_NE(grid, lines.end());
  // Inner lines only: y = 0.2 ... 1.0, then x = 5, 10, 15; the frame edges are left out.
  Lines expected;
  for (int k = 1; k <= 5; ++k) {
    // Grid lines follow the numbered ticks, every 2 * 0.1 = 0.2. For k = 1 that is 0.2 * 5544 /
    // 1.2 + 936 = 1860.
    int y = nint((0.2f * k) * (6480 - 936) / 1.2f + 936);
    char buf[2][32];
    std::snprintf(buf[0], sizeof buf[0], "PU  2160%6d;", y);
    std::snprintf(buf[1], sizeof buf[1], "PD  9000%6d;", y);
    expected.push_back(buf[0]);
    expected.push_back(buf[1]);
  }
  for (int x : {3870, 5580, 7290}) {
    char buf[2][32];
    std::snprintf(buf[0], sizeof buf[0], "PU%6d   936;", x);
    std::snprintf(buf[1], sizeof buf[1], "PD%6d  6480;", x);
    expected.push_back(buf[0]);
    expected.push_back(buf[1]);
  }
  // Room for the grid's line type, its 16 pen lines, the restored line type and one more line, so
  // the iterators below stay in range.
  ASSERT_GE(lines.end() - grid, static_cast<long>(expected.size()) + 3);
  EXPECT_EQ(Lines(grid + 1, grid + 1 + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(*(grid + 1 + static_cast<long>(expected.size())), "LT;");  // the line type comes back
  EXPECT_EQ(lines.back(), "PU;");
}

// Screen columns are the device x plus 1 and rows the device y plus 39, counted upwards. The frame
// is 323 device units wide from 102, so x = 5 falls at 102 + 80.75, rounded to 183.
TEST(FrameAxes, ScreenStyleTwoPutsTheBlueGridAtTheNumberedTicks) {
  FreshRun run;
  ensure_graphics();
  set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
  draw_frame_axes(0.0f, 20.0f, 1.0f, 5, 0.0f, 1.2f, 0.1f, 2, 2.5f, 2);
  // Vertical grid lines at x = 5, 10, 15 (device 183, 264, 344); none between them.
  for (int ix : {183, 264, 344}) EXPECT_GT(count_pixels(run.machine, 1, ix + 1, ix + 1, 90, 340), 50) << ix;
  EXPECT_LE(count_pixels(run.machine, 1, 220, 220, 90, 340), 7);  // only where the 7 rows cross
  // Horizontal line at y = 0.6: device 175.
  EXPECT_GT(count_pixels(run.machine, 1, 110, 420, 175 + 39, 175 + 39), 50);
  // The frame itself is white, solid: the top side.
  EXPECT_EQ(count_pixels(run.machine, 15, 103, 426, 345, 345), 426 - 103 + 1);
  EXPECT_EQ(pen_state().line_type, 1);
}

// Both calls write to one capture, so the exact comparison also proves that draw_grid in mode 0
// sent nothing.
TEST(Grid, ModeZeroDoesNothingOnAPlotter) {
  PlotterCapture cap;
  cap.open_plotter();
  draw_grid(0.0f, 100.0f, 10.0f, 0.0f, 100.0f, 10.0f, false, false, 0);
  draw_background_grid(10.0f, 10.0f);
  // Only the background grid's clipping, opened and closed again.
  EXPECT_EQ(cap.lines, (Lines{"IW     0     0 10000  7200;", "IW     0     0 10000  7200;"}));
}
