#include <gtest/gtest.h>

#include <string>

#include "device/sjis.h"
#include "device/text_screen.h"
#include "graph/graph_state.h"
#include "graph/graphics_state.h"
#include "support/fresh_run.h"
#include "support/layers.h"
#include "ui/menu.h"
#include "ui_test_support.h"

namespace {

TEST(TopRow, ProgramNameFieldIsFourteenReverseCells) {
  FreshRun run;
  show_program_name("MTFSIMUL.EXE", 7, 2);
  EXPECT_EQ(graphics_state().output_device, 1);  // the first call sets the screen up
  EXPECT_EQ(cells(run.machine, 1, 1, 17), "  MTFSIMUL.EXE   ");
  EXPECT_TRUE(row_attr_is(run.machine, 1, 2, 15, kWhiteReverse));
  EXPECT_NE(cell_attr(run.machine, 1, 1), kWhiteReverse);
  EXPECT_NE(cell_attr(run.machine, 1, 16), kWhiteReverse);
}

TEST(TopRow, LongTextsAreCutToTheirFields) {
  FreshRun run;
  show_program_name("ABCDEFGHIJKLMNOPQRST", 7, 2);
  show_screen_title("ABCDEFGHIJKLMNOPQRST", 7, 2);
  EXPECT_EQ(cells(run.machine, 1, 2, 15), " ABCDEFGHIJKLM ");
  EXPECT_EQ(cells(run.machine, 1, 63, 18), "ABCDEFGHIJKLMNOPQ ");
  EXPECT_TRUE(row_attr_is(run.machine, 1, 63, 79, kWhiteReverse));
  EXPECT_NE(cell_attr(run.machine, 1, 80), kWhiteReverse);
}

TEST(TopRow, ScreenTitleInKanjiLeavesTheRestOfTheFieldBlank) {
  FreshRun run;
  show_screen_title(to_sjis("コルトマン換算式"), 7, 2);
  EXPECT_EQ(cells(run.machine, 1, 63, 17), "コルトマン換算式 ");
  EXPECT_TRUE(row_attr_is(run.machine, 1, 63, 79, kWhiteReverse));
  show_screen_title(std::string(8, ' '), 7, 2);
  EXPECT_EQ(cells(run.machine, 1, 63, 17), std::string(17, ' '));
  EXPECT_TRUE(row_attr_is(run.machine, 1, 63, 79, kWhiteReverse));
}

TEST(TopRow, ACutNeverSplitsADoubleByteCharacter) {
  FreshRun run;
  show_screen_title(to_sjis("コルトマン換算式計算"), 7, 2);  // 20 bytes; 17 would end inside 計
  EXPECT_EQ(cells(run.machine, 1, 63, 18), "コルトマン換算式  ");
}

TEST(MessageRow, ClearsRowTwentyAndKeepsTheWindow) {
  FreshRun run;
  ensure_graphics();
  put_text(19, 1, "KEEP", 7, 0);
  put_text(20, 1, std::string(80, 'X'), 2, 0);
  set_text_window(3, 9, 63, 79);
  clear_message_row();
  EXPECT_EQ(cells(run.machine, 20, 1, 80), std::string(80, ' '));
  EXPECT_EQ(cells(run.machine, 19, 1, 4), "KEEP");
  int top = 0, bottom = 0, left = 0, right = 0;
  get_text_window(top, bottom, left, right);
  EXPECT_EQ((std::vector<int>{top, bottom, left, right}), (std::vector<int>{3, 9, 63, 79}));
}

}  // namespace
