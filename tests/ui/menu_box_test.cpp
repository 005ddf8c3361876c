/*
 * Draws, titles and erases menu boxes through menu_box and reads the result back from the machine,
 * pixel by pixel on graphics pages 1 and 2 and cell by cell on the text screen. Every test starts
 * from its own FreshRun, so no box or state carries over. Pixel y counts upwards, so a box's top
 * edge has the larger y.
 */
#include <gtest/gtest.h>

#include "device/graphics_screen.h"
#include "device/text_screen.h"
#include "graph/graph_state.h"
#include "graph/graphics_state.h"
#include "support/fresh_run.h"
#include "support/layers.h"
#include "ui/menu.h"
#include "ui_test_support.h"

namespace {

// Box edges of rows 3-9: y 361 at the top, 218 at the bottom; x 489 and 636.
TEST(MenuBox, DrawsTheFrameOnBothPages) {
  FreshRun run;
  menu_box(3, 9, kBoxDraw);
  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    EXPECT_EQ(pixel_at(run.machine, page, 489, 300), 15);
    EXPECT_EQ(pixel_at(run.machine, page, 636, 300), 15);
    EXPECT_EQ(pixel_at(run.machine, page, 560, 361), 15);
    EXPECT_EQ(pixel_at(run.machine, page, 560, 218), 15);
    // One pixel beyond each horizontal edge stays dark, which catches a frame drawn too thick or a
    // row off.
    EXPECT_EQ(pixel_at(run.machine, page, 560, 362), 0);
    EXPECT_EQ(pixel_at(run.machine, page, 560, 217), 0);
    EXPECT_EQ(pixel_at(run.machine, page, 560, 340), 0);  // no title band
    EXPECT_EQ(pixel_at(run.machine, page, 560, 300), 0);
  }
  EXPECT_TRUE(run.machine.graphics.display_on);
  // display_page counts from 0 while pixel_at counts pages from 1, so 0 here is page 1.
  EXPECT_EQ(run.machine.graphics.display_page, 0);
}

TEST(MenuBox, TitledBoxHasASeparatorUnderItsFirstRow) {
  FreshRun run;
  menu_box(12, 17, kBoxDrawTitled);  // y 181 down to 58, separator at 160
  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    EXPECT_EQ(pixel_at(run.machine, page, 560, 181), 15);
    EXPECT_EQ(pixel_at(run.machine, page, 560, 58), 15);
    EXPECT_EQ(pixel_at(run.machine, page, 489, 160), 15);
    EXPECT_EQ(pixel_at(run.machine, page, 600, 160), 15);
    // The pixel just above the separator is dark: the line is one pixel high on that side and the
    // title band is not filled.
    EXPECT_EQ(pixel_at(run.machine, page, 600, 161), 0);
  }
}

TEST(MenuBox, EraseClearsBothPagesAndBlanksThePanelColumns) {
  FreshRun run;
  menu_box(3, 9, kBoxDraw);
  // The 21 letters cover columns 60 to 80. The erase blanks 62 to 79, C to T, so A, B and U
  // survive.
  put_text(5, 60, "ABCDEFGHIJKLMNOPQRSTU", 4, 2);
  menu_box(3, 9, kBoxErase);
  for (int page : {1, 2}) {
    for (int x : {489, 560, 636}) {
      EXPECT_EQ(pixel_at(run.machine, page, x, 361), 0);
      EXPECT_EQ(pixel_at(run.machine, page, x, 218), 0);
    }
    EXPECT_EQ(pixel_at(run.machine, page, 489, 300), 0);
  }
  EXPECT_EQ(cells(run.machine, 5, 60, 21), "AB                  U");
  EXPECT_TRUE(row_attr_is(run.machine, 5, 62, 79, kWhite));
  EXPECT_EQ(cell_attr(run.machine, 5, 61), attr_of(4, 2));
}

TEST(MenuBox, EraseBlanksRowsWhereNoMenuWas) {
  FreshRun run;
  put_text(12, 62, "XYZ", 7, 0);
  menu_box(12, 12, kBoxErase);
  EXPECT_EQ(cells(run.machine, 12, 62, 3), "   ");
}

TEST(MenuBox, LeavesTheGraphStateAsItFoundIt) {
  FreshRun run;
  ensure_graphics();
  move_pixel(100, 100);
  set_text_window(4, 8, 10, 20);
  menu_box(3, 9, kBoxDraw);
  int x = 0, y = 0;
  get_pixel_position(x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 100);
  int top = 0, bottom = 0, left = 0, right = 0;
  get_text_window(top, bottom, left, right);
  EXPECT_EQ((std::vector<int>{top, bottom, left, right}), (std::vector<int>{4, 8, 10, 20}));
  // The graph's clip window is back: x 1-486, y 39-379. A line across the whole screen stops there.
  set_draw_colour(3);
  // The box at x 489 to 636 lies outside this clip window, so menu_box has to draw past it and
  // then put it back. A clip left open would colour x 0 and 487.
  move_pixel(0, 200);
  line_to_pixel(639, 200);
  EXPECT_EQ(pixel_at(run.machine, 1, 0, 200), 0);
  EXPECT_EQ(pixel_at(run.machine, 1, 1, 200), 3);
  EXPECT_EQ(pixel_at(run.machine, 1, 486, 200), 3);
  EXPECT_EQ(pixel_at(run.machine, 1, 487, 200), 0);
}

TEST(MenuBox, ShowsTheSecondPageWhenThatIsTheGraphsPage) {
  FreshRun run;
  ensure_graphics();
  // With page_flag 0 the display moves to page 2, yet the frame must still stand on both pages.
  graphics_state().page_flag = 0;
  menu_box(3, 9, kBoxDraw);
  EXPECT_EQ(run.machine.graphics.display_page, 1);
  EXPECT_EQ(pixel_at(run.machine, 1, 489, 300), 15);
  EXPECT_EQ(pixel_at(run.machine, 2, 489, 300), 15);
}

}  // namespace
