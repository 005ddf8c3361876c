// Pen steps beyond what a plotter line's six columns hold (a label of size 1E36 on paper): the
// lines are cut to that reach, so the plotter gets numbers, never asterisks.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "graph/graphics_device.h"
#include "graph/graphics_layer.h"
#include "graph/plotter_device.h"
#include "graph/stroke_font.h"
#include "graph_test_support.h"
#include "support/layers.h"

namespace {

using Lines = std::vector<std::string>;

TEST(PlotterReach, StepsBeyondReachAreCutToIt) {
  PlotterCapture plot;
  plot.open_plotter();
  graphics_device& device = the_plotter_device();
  device.move(100, 200);
  device.line(300, 400);                 // within reach: as always
  device.line(2000000000, 400);          // out of reach: cut at the edge
  device.line(2000000000, -2000000000);  // wholly beyond: nothing
  device.line(500, 600);                 // back in: the pen goes first to where the line enters
  device.move(INT_MAX, INT_MIN);         // a move beyond reach sends nothing
  device.line(INT_MAX, 0);
  device.move(-5, 7);
  EXPECT_EQ(plot.lines, (Lines{"PU   100   200;", "PD   300   400;", "PD999999   400;", "PU101099-99999;",
                               "PD   500   600;", "PU    -5     7;"}));
}

// What one I6 field holds, -99999 to 999999, is sent as it is; only beyond that is a move held
// back and a line cut.
TEST(PlotterReach, ReachIsWhatAnI6FieldHolds) {
  struct Case {
    int x, y;
    bool draw;  // a pen-down line from the origin, else a move
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {999999, -99999, false, {"PU999999-99999;"}},
      {100000, 200, false, {"PU100000   200;"}},
      {1000000, 200, false, {}},
      {200, -100000, false, {}},
      {500000, 0, true, {"PD500000     0;"}},
      {2000000, 0, true, {"PD999999     0;"}},
      {0, -200000, true, {"PD     0-99999;"}},
  };
  for (const Case& c : cases) {
    PlotterCapture plot;
    plot.open_plotter();
    graphics_device& device = the_plotter_device();
    if (c.draw) device.move(0, 0);
    plot.lines.clear();
    if (c.draw)
      device.line(c.x, c.y);
    else
      device.move(c.x, c.y);
    EXPECT_EQ(plot.lines, c.lines) << c.x << "," << c.y;
  }
}

TEST(PlotterReach, AHugeLabelSendsOnlyNumbers) {
  PlotterCapture plot;
  plot.open_plotter();
  for (float size : {1e36f, -1e36f, 1e8f}) {
    set_char_size(size);
    move_to(50.0f, 50.0f);
    draw_text("A-1.5");
  }
  ASSERT_FALSE(plot.lines.empty());
  for (const std::string& line : plot.lines) EXPECT_EQ(line.find('*'), std::string::npos) << line;
}

}  // namespace
