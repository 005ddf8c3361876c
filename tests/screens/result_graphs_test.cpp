#include "screens/result_graphs.h"

#include <gtest/gtest.h>

#include "core/coltman.h"
#include "core/mtf_model.h"
#include "core/square_wave.h"
#include "graph/graphics_state.h"
#include "screens/computation_runs.h"
#include "screens/computation_state.h"
#include "screens/screen_test_support.h"
#include "screens/screens_state.h"
#include "support/layers.h"

namespace {

constexpr int kWhitePen = 15;  // pen 1 on the screen

// A graph drawn on a screen that the top row has already set up, with cs = 2.5.
struct GraphRun : ::testing::Test {
  FreshRun run;
  computation_state_record& s = computation_state();
  void SetUp() override {
    ensure_graphics();
    core::init_coltman_multipliers(s.coltman_multipliers);
    s.label_char_size = 2.5f;
  }
  void range(double high) {
    s.freq_low = 0.0;
    s.freq_high = high;
  }
  int white(int x0, int x1, int y0, int y1) const {
    return count_pixels(run.machine, kWhitePen, x0, x1, y0, y1);
  }
};

// Screen pixels of the parameter box: it ends at x = 122 (pixel 416), its top at y = 88 (338).
constexpr int kBoxRight = 416;
constexpr int kBoxTop = 338;

}  // namespace

TEST_F(GraphRun, FlatModelIsOneWhiteLineAtMagnitudeOne) {
  range(20.0);
  s.param_b = 0.0;
  auto freq = used_part(s.curve_freq, 150);
  core::frequency_grid(0.0, 20.0, 149, freq);
  for (int i = 0; i < 150; ++i) s.curve_model[i] = core::mtf_model(s.param_a, s.param_b, s.curve_freq[i]);
  draw_model_graph(s);
  const int y = page_y(13.0f + 77.0f / 1.2f);  // 301
  EXPECT_EQ(white(page_x(30.0f) + 1, page_x(125.0f) - 1, y, y), page_x(125.0f) - page_x(30.0f) - 1);
  // Elsewhere inside the frame at magnitude 0.2 only the grid shows, not a solid line.
  const int y02 = page_y(13.0f + 77.0f * 0.2f / 1.2f);
  EXPECT_LT(white(page_x(30.0f) + 1, page_x(125.0f) - 1, y02, y02), 50);
}

TEST_F(GraphRun, ParameterBoxStandsAtTheTopRightCorner) {
  range(20.0);
  for (int i = 0; i < 150; ++i) s.curve_freq[i] = i * 20.0 / 149;
  draw_model_graph(s);
  EXPECT_GT(white(350, kBoxRight, kBoxTop - 11, kBoxTop), 40);       // the A line
  EXPECT_GT(white(350, kBoxRight, kBoxTop - 21, kBoxTop - 10), 40);  // the B line
  // Only the grid's dots above its top and right of its end.
  EXPECT_EQ(white(350, kBoxRight, kBoxTop + 1, page_y(90.0f) - 1), 0);
  EXPECT_EQ(white(kBoxRight + 1, page_x(125.0f) - 1, kBoxTop - 30, page_y(90.0f) - 1), 0);
}

TEST_F(GraphRun, SquareWaveLegendLinesAndTable) {
  range(20.0);
  compute_square_wave_curves(s);
  draw_square_wave_graph(s);
  // Line samples from x = 33 to 42.3: solid at y = 86.25, dashed at y = 82.5.
  const int x0 = page_x(33.0f) + 1, x1 = page_x(42.3f) - 1;
  EXPECT_EQ(white(x0, x1, page_y(86.25f), page_y(86.25f)), x1 - x0 + 1);
  const int dashed = white(x0, x1, page_y(82.5f) - 1, page_y(82.5f) + 1);
  EXPECT_GT(dashed, 5);
  EXPECT_LT(dashed, x1 - x0 + 1);
  // The table's top left corner at (91, 80): its first rule starts there.
  EXPECT_GT(white(page_x(91.0f), page_x(91.0f) + 40, page_y(80.0f) - 8, page_y(80.0f)), 20);
  EXPECT_EQ(white(page_x(91.0f) - 12, page_x(91.0f) - 2, page_y(40.0f), page_y(80.0f)), 0);
}

TEST_F(GraphRun, ColtmanLegendAtTheLowerLeftAndLabelsUnderTheBox) {
  range(5.0);
  s.term_count = 25;
  compute_coltman_curves(s, true);
  draw_coltman_graph(s);
  const int x0 = page_x(35.0f) + 1, x1 = page_x(44.3f) - 1;
  EXPECT_EQ(white(x0, x1, page_y(23.0f), page_y(23.0f)), x1 - x0 + 1);
  const int dashed = white(x0, x1, page_y(19.25f) - 1, page_y(19.25f) + 1);
  EXPECT_GT(dashed, 5);
  EXPECT_LT(dashed, x1 - x0 + 1);
  // A, B, an empty line (tops 88, 85, 82), then the terms label from y = 79 and the error label.
  EXPECT_EQ(white(350, kBoxRight, page_y(79.0f) + 1, page_y(81.0f)), 0);
  EXPECT_GT(white(380, kBoxRight, page_y(75.5f), page_y(79.0f)), 40);
  EXPECT_GT(white(350, kBoxRight, page_y(71.75f), page_y(75.0f)), 40);
  EXPECT_EQ(white(kBoxRight + 1, page_x(125.0f) - 1, page_y(70.0f), page_y(90.0f) - 1), 0);
}

TEST_F(GraphRun, ColtmanRedrawFromTheArraysIsTheSamePicture) {
  range(5.0);
  s.term_count = 5;
  compute_coltman_curves(s, false);
  draw_coltman_graph(s);
  const auto first = run.machine.graphics.pages[0];
  draw_coltman_graph(s);
  EXPECT_TRUE(first == run.machine.graphics.pages[0]);
}
