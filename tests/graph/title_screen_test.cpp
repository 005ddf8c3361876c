#include "shell/title_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "device/text_screen.h"
#include "graph/graph_state.h"
#include "graph/graph_test_support.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "machine/render.h"
#include "support/layers.h"

namespace {

constexpr int kBlue = 1;

int grid_column(int k) {
  return 1 + nint(10.0f * k * 3.4f);
}
int grid_line(int k) {
  return 39 + nint(10.0f * k * 3.4f);
}

}  // namespace

TEST(TitleScreen, BlueDottedGridOverTheWholeGraphArea) {
  FreshRun run;
  title_screen();  // the first drawing call of the run sets the screen up
  EXPECT_EQ(graphics_state().output_device, 1);
  for (int k = 0; k <= 14; ++k)  // x = 0, 10, ..., 140
    EXPECT_GE(count_pixels(run.machine, kBlue, grid_column(k), grid_column(k), 39, 379), 80) << k;
  for (int k = 0; k <= 10; ++k)  // y = 0, 10, ..., 100
    EXPECT_GE(count_pixels(run.machine, kBlue, 1, 486, grid_line(k), grid_line(k)), 115) << k;
  // Between the lines only the crossings of the other direction; nothing beyond x = 140.
  EXPECT_LE(count_pixels(run.machine, kBlue, grid_column(3) + 5, grid_column(3) + 5, 39, 379), 11);
  EXPECT_EQ(count_pixels(run.machine, kBlue, grid_column(14) + 1, 486, grid_line(5) + 1, grid_line(6) - 1),
            0);
  EXPECT_EQ(count_pixels(run.machine, kBlue, 487, 639, 0, 399), 0);
  // The grid leaves the layer as it found it: clipped again, white pen.
  EXPECT_EQ(graphics_state().clipping, 1);
  EXPECT_EQ(pen_state().screen_colour, 15);

  // On the composed picture a grid dot is blue.
  std::vector<uint32_t> picture = machine::render_screen(run.machine, true);
  int lit = 0;
  for (int y = 0; y < 400; ++y) lit += picture[static_cast<size_t>(y) * 640 + grid_column(7)] == 0x0000FF;
  EXPECT_GE(lit, 80);
}

TEST(TitleScreen, TitleTextsInWhite) {
  FreshRun run;
  title_screen();
  EXPECT_EQ(screen_row(run.machine, 7).substr(0, 4), "    ");
  EXPECT_EQ(
      screen_row(run.machine, 7).substr(4).rfind("【コルトマンの換算式によるＭＴＦ算出シミュレーション】", 0),
      0u)
      << screen_row(run.machine, 7);
  EXPECT_EQ(screen_row(run.machine, 8).substr(11).rfind("          【ＭＴＦＳＩＭＵＬ】", 0), 0u);
  EXPECT_EQ(screen_row(run.machine, 9).substr(11, 30), "                 Ver2.1       ");
  for (int row : {7, 8, 9, 11, 12, 13}) EXPECT_EQ(cell_attr(run.machine, row, 12), 0xE1) << row;
  EXPECT_EQ(cell_attr(run.machine, 7, 41), 0xE1);
  EXPECT_EQ(cell_attr(run.machine, 7, 58), 0xE1);
  for (int row : {11, 12, 13})
    EXPECT_NE(screen_row(run.machine, row).find_first_not_of(' '), std::string::npos);
}

TEST(TitleScreen, CreditLinesAreThirtyColumnsEach) {
  // Written over a screen of "#", a line shorter than 30 columns would leave one showing.
  FreshRun run;
  ensure_graphics();
  for (int row : {11, 12, 13}) put_text(row, 12, std::string(31, '#'), 7, 0);
  title_screen();
  for (int row : {11, 12, 13}) {
    std::string text = screen_row(run.machine, row);
    EXPECT_EQ(text.find('#'), text.rfind('#')) << text;  // only column 42 is left
    EXPECT_EQ(run.machine.text.char_at(row - 1, 41), '#') << row;
  }
}
