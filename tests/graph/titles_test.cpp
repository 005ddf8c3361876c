#include "graph/titles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graph/graph_state.h"
#include "graph/graph_test_support.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "support/layers.h"

using Lines = std::vector<std::string>;

namespace {

struct FramedPlot {
  PlotterCapture cap;
  FramedPlot() {
    cap.open_plotter();
    set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
    set_user_window(0.0f, 20.0f, 0.0f, 1.2f);
    cap.lines.clear();
  }
};

}  // namespace

TEST(Legend, BlankTextDrawsNeitherSampleNorText) {
  FramedPlot plot;
  draw_legend(3, 2.5f, 1, "        ", 33.0f, 86.25f);
  EXPECT_TRUE(plot.cap.lines.empty());
  EXPECT_EQ(graphics_state().coordinate_mode, 2);
}

TEST(Legend, SampleInItsLineTypeThenTheTextInPenOne) {
  FramedPlot plot;
  draw_legend(3, 2.5f, 2, "ORIGINAL", 35.0f, 23.0f);
  const Lines& lines = plot.cap.lines;
  const Lines start = {"IW     0     0 10000  7200;",
                       "LT     3   .80;",
                       "SP     2;",
                       "PU  2520  1656;",
                       "PD  3190  1656;",
                       "PU  3280  1656;",
                       "SP     1;",
                       "LT;"};
  ASSERT_GT(lines.size(), start.size());
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(start.size())), start);
  EXPECT_EQ(plotted_texts(lines, {"ORIGINAL", "ORIGINAL."}, 2.5f, 7200), (Lines{"ORIGINAL"}));
  EXPECT_EQ(lines.back(), "IW  2160   936  9000  6480;");
  EXPECT_EQ(pen_state().text_origin, 2);
  EXPECT_EQ(pen_state().line_type, 3);
  EXPECT_EQ(graphics_state().coordinate_mode, 2);
}

TEST(Titles, AxisTitlesStandCentredOnTheFrame) {
  FramedPlot plot;
  set_char_size(2.5f);
  draw_x_title(-2.2f * 2.5f, "SPATIAL FREQUENCY[C/mm]");
  EXPECT_EQ(pen_state().text_origin, 6);
  EXPECT_EQ(graphics_state().coordinate_mode, 2);
  EXPECT_EQ(plot.cap.lines[1], "PU  5580   540;");  // ((30 + 125) / 2, 13 - 5.5)
  EXPECT_EQ(plotted_texts(plot.cap.lines, {"SPATIAL FREQUENCY[C/mm]"}, 2.5f, 7200),
            (Lines{"SPATIAL FREQUENCY[C/mm]"}));

  plot.cap.lines.clear();
  draw_y_title(-3.8f * 2.5f, "MAGNITUDE");
  EXPECT_FLOAT_EQ(pen_state().text_angle, 90.0f);
  EXPECT_EQ(pen_state().text_origin, 4);
  EXPECT_EQ(plot.cap.lines[1], "PU  1476  3708;");  // (30 - 9.5, (13 + 90) / 2)
}

TEST(Titles, DrawTitleUsesItsOwnSettingsAndKeepsTheMode) {
  FramedPlot plot;
  use_page_units();
  draw_title(2.5f, 0.0f, 4, 1, "TRANSFER FUNCTION", 77.5f, 90.5f);
  const Lines& lines = plot.cap.lines;
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
            (Lines{"SP     1;", "PU  5580  6516;", "LT;", "IW     0     0 10000  7200;"}));
  EXPECT_EQ(graphics_state().coordinate_mode, 1);
  EXPECT_EQ(graphics_state().clipping, 1);
  EXPECT_EQ(plotted_texts(lines, {"TRANSFER FUNCTION"}, 2.5f, 7200), (Lines{"TRANSFER FUNCTION"}));
}
