/*
 * Checks how plot_point turns a series of points and pen codes into plotter commands or screen
 * pixels. The pen position carries over from call to call: after a lift the next point is reached
 * by a move, otherwise by a line, which is why the tests call pen_up before a curve. The curve
 * tests add a frame and a data window and compare how the two outputs treat points outside the
 * frame, and how dashes run on across short segments.
 */
#include "graph/curve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/graph_state.h"
#include "graph/graph_test_support.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "support/layers.h"

using Lines = std::vector<std::string>;

TEST(PlotPoint, PenCodesOnThePlotter) {
  PlotterCapture cap;
  cap.open_plotter();
  pen_up();
  cap.lines.clear();
  plot_point(10.0f, 10.0f, kPointThenLower);     // after pen_up: reached by a move, then the pen goes down
  plot_point(20.0f, 10.0f, kPointThenLower);     // now a line
  plot_point(30.0f, 10.0f, kPointThenLift);      // line, then lifted: the polyline ends
  plot_point(40.0f, 10.0f, kPointThenLowerToo);  // as kPointThenLower: a move starts the next one
  plot_point(50.0f, 10.0f, kLineToPoint);
  plot_point(60.0f, 10.0f, kMoveToPoint);
  EXPECT_EQ(cap.lines, (Lines{"PU   720   720;", "PD;", "PD  1440   720;", "PD;", "PD  2160   720;", "PU;",
                              "PU  2880   720;", "PD;", "PD  3600   720;", "PU  4320   720;"}));
  // The last code was a plain move, so the pen ends up raised at that point. Without a window of
  // its own the test works in page units: x = 60 is 60 * 72 = 4320 on the plotter.
  EXPECT_EQ(pen_state().pen_down, 0);
  EXPECT_FLOAT_EQ(plot_window().current_x, 60.0f);
}

TEST(PlotPoint, ScreenMovesAndLines) {
  FreshRun run;
  ensure_graphics();
  pen_up();
  plot_point(10.0f, 10.0f, kPointThenLower);
  EXPECT_EQ(pixel_at(run.machine, 35, 73), 0);  // a move draws nothing
  plot_point(20.0f, 10.0f, kPointThenLift);
  // At 3.4 pixels a unit, x = 10 is column 35 and x = 20 is column 69. Both end pixels are drawn,
  // which makes 35.
  EXPECT_EQ(count_pixels(run.machine, 15, 35, 69, 73, 73), 35);
  plot_point(30.0f, 10.0f, kPointThenLower);  // after a lift: a move again
  // Column 103 is the point just moved to, and it must stay dark until the next line starts there.
  EXPECT_EQ(count_pixels(run.machine, 15, 70, 103, 73, 73), 0);
  plot_point(40.0f, 10.0f, kLineToPoint);
  EXPECT_EQ(count_pixels(run.machine, 15, 103, 137, 73, 73), 35);
}

namespace {

// The model curve of the result graphs over the frame, in pen 1 and a line type.
void draw_sampled_curve(int line_type, float top_value) {
  select_pen(1);
  set_line_type(line_type);
  // Dividing by 149 puts the first of the 150 points on 0 and the last on 20, giving 149 segments.
  for (int i = 0; i < 150; ++i) {
    float f = 20.0f * static_cast<float>(i) / 149.0f;
    plot_point(f, top_value, kPointThenLower);
  }
  pen_up();
}

}  // namespace

TEST(Curves, ACurveAboveTheFrameIsCutAtItsEdgeOnTheScreen) {
  FreshRun run;
  ensure_graphics();
  set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
  set_user_window(0.0f, 20.0f, 0.0f, 1.2f);
  plot_point(0.0f, 0.6f, kMoveToPoint);
  plot_point(20.0f, 1.8f, kLineToPoint);  // leaves the frame through its top at x = 10
  // The frame's top side is row 345 and its right side column 426. Nothing may be lit beyond
  // either, while row 345 itself must be reached.
  EXPECT_EQ(count_pixels(run.machine, 15, 1, 486, 346, 379), 0);
  EXPECT_GT(count_pixels(run.machine, 15, 1, 486, 345, 345), 0);
  EXPECT_EQ(count_pixels(run.machine, 15, 427, 486, 39, 379), 0);
}

TEST(Curves, APlotterGetsTheOutsidePointsUnchangedForItsInputWindow) {
  PlotterCapture cap;
  cap.open_plotter();
  set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
  set_user_window(0.0f, 20.0f, 0.0f, 1.2f);
  cap.lines.clear();
  plot_point(20.0f, 1.8f, kLineToPoint);
  // 1.8 lies at 936 + 1.8 / 1.2 * 5544 = 9252, well above the frame's top at 6480: cutting is left
  // to the plotter.
  EXPECT_EQ(cap.lines, (Lines{"PD  9000  9252;"}));
}

TEST(Curves, PlotterCurveCostsTwoLinesAPointAndEndsWithPenUp) {
  PlotterCapture cap;
  cap.open_plotter();
  set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
  set_user_window(0.0f, 20.0f, 0.0f, 1.2f);
  pen_up();
  cap.lines.clear();
  draw_sampled_curve(3, 1.0f);
  // Pen and line type take two lines, each point a position and a PD, and the closing pen_up one.
  ASSERT_EQ(cap.lines.size(), 2u + 2u * 150u + 1u);
  EXPECT_EQ(cap.lines[0], "SP     1;");
  EXPECT_EQ(cap.lines[1], "LT     3   .80;");
  EXPECT_EQ(cap.lines[2], "PU  2160  5556;");
  EXPECT_EQ(cap.lines[3], "PD;");
  EXPECT_EQ(cap.lines[4].substr(0, 2), "PD");
  EXPECT_EQ(cap.lines.back(), "PU;");
}

TEST(Curves, ADashedCurveKeepsItsDashRhythmAcrossSegmentsOnTheScreen) {
  // The same horizontal line once as one segment and once as 149 short ones.
  auto row_pattern = [](bool in_pieces) {
    // A fresh run for each variant, so that the second line is not drawn over the first.
    FreshRun run;
    ensure_graphics();
    set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
    set_user_window(0.0f, 20.0f, 0.0f, 1.2f);
    pen_up();
    if (in_pieces) {
      draw_sampled_curve(2, 0.5f);
    } else {
      select_pen(1);
      set_line_type(2);
      plot_point(0.0f, 0.5f, kPointThenLower);
      plot_point(20.0f, 0.5f, kPointThenLower);
    }
    std::string row;
    // The row of the value 0.5: 109.17 + 44 rounds to 153, plus 39 makes 192.
    int y = 39 + nint(0.5f * 262.0f / 1.2f + 44.0f);
    for (int x = 103; x <= 426; ++x) row += pixel_at(run.machine, x, y) ? '1' : '0';
    return row;
  };
  std::string whole = row_pattern(false);
  // Pins the pattern itself, since two blank or two solid rows would also be equal.
  EXPECT_EQ(whole.substr(0, 8), "11001100");
  EXPECT_EQ(row_pattern(true), whole);
}
