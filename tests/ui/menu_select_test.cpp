/*
 * Runs menu_select against scripted keys and mouse events, then checks the returned selection and
 * what is left on the text screen. Input is queued before the call, because the menu waits inside
 * it until Return, Esc or Help ends it. The selection goes in as the starting item and comes back
 * as the chosen item or a key value. Most tests go through select_from, which fixes the same three
 * items on rows 3 to 5.
 */
#include <gtest/gtest.h>

#include <vector>

#include "device/sjis.h"
#include "device/text_screen.h"
#include "graph/graph_state.h"
#include "graph/graphics_state.h"
#include "machine/machine.h"
#include "support/case_names.h"
#include "support/fresh_run.h"
#include "support/layers.h"
#include "ui/key_values.h"
#include "ui/menu.h"
#include "ui/ui_state.h"
#include "ui_test_support.h"

namespace {

namespace scan = machine::scan;

// Works out to 4 << 5 | 1 = 129; blink adds 1 << 1, giving 131.
constexpr int kGreen = attr_of(4, 0);
constexpr int kGreenBlink = attr_of(4, 1);

// Each item is padded to 17 cells, the width of columns 63 to 79. In Shift-JIS the half-width kana
// take one byte and cell, the kanji two: 5 + 10 + 2 blanks = 17.
const std::vector<std::string>& items() {
  static const std::vector<std::string> list = {to_sjis("ｺﾙﾄﾏﾝの換算計算  "), to_sjis("MTF MODEL        "),
                                                to_sjis("終了             ")};
  return list;
}

// The menu of three items on rows 3-5.
int32_t select_from(int32_t selection) {
  // menu_select writes its answer into selection, which is this function's own copy, so callers
  // can pass constants. Items appear in colour 4 and the bar in colour 7.
  menu_select(3, 5, 3, items(), 4, 7, selection);
  return selection;
}

// The row the reverse bar stands on (0 when none).
int bar_row(const machine::Machine& m) {
  for (int row = 3; row <= 5; ++row) {
    // All 17 cells must be reverse white; a bar painted only in part counts as none.
    if (row_attr_is(m, row, 63, 79, kWhiteReverse)) return row;
  }
  return 0;
}

TEST(MenuSelect, DrawsTheItemsInGreenInTheirColumnsAndSetsTheScreenUp) {
  FreshRun run;
  press(run, scan::kReturn);
  EXPECT_EQ(select_from(2), 2);
  EXPECT_EQ(graphics_state().output_device, 1);
  EXPECT_EQ(cells(run.machine, 3, 63, 17), "ｺﾙﾄﾏﾝの換算計算  ");
  EXPECT_EQ(cells(run.machine, 4, 63, 17), "MTF MODEL        ");
  EXPECT_EQ(cells(run.machine, 5, 63, 17), "終了             ");
  // Columns 62 and 80 on either side of the items stay blank.
  EXPECT_EQ(cells(run.machine, 3, 62, 1), " ");
  EXPECT_EQ(cells(run.machine, 3, 80, 1), " ");
  EXPECT_TRUE(row_attr_is(run.machine, 3, 63, 79, kGreen));
  EXPECT_TRUE(row_attr_is(run.machine, 4, 63, 79, kGreenBlink));  // the chosen item blinks
  EXPECT_TRUE(row_attr_is(run.machine, 5, 63, 79, kGreen));
  EXPECT_FALSE(run.machine.cursor_visible);
}

// scans holds only the moves; the test itself adds the Return that ends the menu.
struct MoveCase {
  int32_t start;
  std::vector<uint8_t> scans;
  int32_t chosen;
};

class MenuMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(MenuMoves, ReturnGivesTheItemUnderTheBar) {
  FreshRun run;
  for (uint8_t s : GetParam().scans) press(run, s);
  press(run, scan::kReturn);
  EXPECT_EQ(select_from(GetParam().start), GetParam().chosen);
}

// Four downs from item 1 pass 2, 3, 1 and end on 2; two ups from item 2 pass 1 and wrap to 3.
INSTANTIATE_TEST_SUITE_P(
    StartsAndArrows, MenuMoves,
    testing::Values(MoveCase{1, {}, 1}, MoveCase{3, {}, 3}, MoveCase{0, {}, 1},  // out of range: item 1
                    MoveCase{4, {}, 1}, MoveCase{-2, {}, 1}, MoveCase{1, {scan::kDown}, 2},
                    MoveCase{3, {scan::kDown}, 1},  // down on the last item wraps to the first
                    MoveCase{1, {scan::kUp}, 3},    // up on the first wraps to the last
                    MoveCase{1, {scan::kDown, scan::kDown, scan::kDown, scan::kDown}, 2},
                    MoveCase{2, {scan::kUp, scan::kUp}, 3}),
    case_names<MoveCase>([](const MoveCase& c) {
      return "from " + std::to_string(c.start) + " " + std::to_string(c.scans.size()) + " keys";
    }));

TEST(MenuSelect, HelpStoresTheBarAndReopensThere) {
  FreshRun run;
  press(run, scan::kDown);
  press(run, scan::kHelp);
  // Help returns its key value instead of the item, so the item under the bar has to be kept
  // elsewhere: help_section gives 2, which is row 4.
  EXPECT_EQ(select_from(1), keys::kHelp);
  EXPECT_EQ(help_section(), 2);
  EXPECT_EQ(bar_row(run.machine), 4);  // the bar stays painted

  press(run, scan::kReturn);
  // Passing the Help value back in as the selection starts the bar on the stored item, so a plain
  // Return gives 2.
  EXPECT_EQ(select_from(keys::kHelp), 2);
}

TEST(MenuSelect, HelpValueBeforeAnyHelpStartsOnTheFirstItem) {
  FreshRun run;
  // Nothing is stored yet, and 0 is no item, so the menu falls back to item 1 as for other values
  // out of range.
  EXPECT_EQ(help_section(), 0);
  press(run, scan::kReturn);
  EXPECT_EQ(select_from(keys::kHelp), 1);
}

TEST(MenuSelect, EscReturnsEscAndLeavesNoBar) {
  FreshRun run;
  press(run, scan::kDown);
  press(run, scan::kEsc);
  EXPECT_EQ(select_from(1), keys::kEsc);
  EXPECT_EQ(bar_row(run.machine), 0);
  // Esc paints the item plain green, without the blink that Return leaves on the chosen one.
  EXPECT_TRUE(row_attr_is(run.machine, 4, 63, 79, kGreen));
}

TEST(MenuSelect, BarIsReverseWhiteWhileWaiting) {
  FreshRun run;
  press(run, scan::kDown);
  // No ending key is scripted, so the menu is still waiting when the script runs out and the bar
  // can be seen in place.
  EXPECT_TRUE(run_until_script_ends([] { select_from(1); }));
  EXPECT_EQ(bar_row(run.machine), 4);
  EXPECT_TRUE(row_attr_is(run.machine, 3, 63, 79, kGreen));
}

TEST(MenuSelect, CharactersModifiedKeysAndFunctionKeysDoNothing) {
  FreshRun run;
  run.host.type("a5");
  run.host.type("漢");
  // Down with shift, then with ctrl. Had either moved the bar, the Return below would not give
  // item 1.
  press(run, scan::kDown, true, false);
  press(run, scan::kDown, false, true);
  press(run, scan::kF1);
  run.host.key(scan::kF1 + 9);
  press(run, scan::kLeft);
  press(run, scan::kRollUp);
  press(run, scan::kReturn);
  EXPECT_EQ(select_from(1), 1);
  EXPECT_TRUE(run.host.tones().empty());
}

TEST(MenuSelect, TypeAheadBehindAnIgnoredKeyIsDiscarded) {
  FreshRun run;
  // Both keys enter the buffer in one step, so the Down sits behind the ignored character. If it
  // survived, the result would be 2.
  run.host.command([](machine::Machine& m) {
    m.keyboard.type_byte('a');
    m.keyboard.buffer.push_back({0, scan::kDown});
  });
  press(run, scan::kReturn);  // arrives in the same wait, so it goes with the type-ahead
  press(run, scan::kReturn);
  EXPECT_EQ(select_from(1), 1);
}

TEST(MenuSelect, MouseStandsInForReturnEscAndArrows) {
  {
    FreshRun run;
    // The bar goes 1, 2, 3 and back to 2; the movement of 8 leaves it there and the click takes
    // item 2.
    run.host.mouse_move(12);  // down
    run.host.mouse_move(12);
    run.host.mouse_move(-12);  // up
    run.host.mouse_move(8);    // too little: nothing
    run.host.mouse_click(true);
    EXPECT_EQ(select_from(1), 2);
  }
  {
    FreshRun run;
    run.host.mouse_click(false);
    EXPECT_EQ(select_from(1), keys::kEsc);
  }
}

TEST(MenuSelect, CopyKeepsTheMenuWaiting) {
  FreshRun run;
  press(run, scan::kDown);
  press(run, scan::kCopy);
  press(run, scan::kReturn);
  // Copy neither ends the menu nor moves the bar, so the Down before it still counts.
  EXPECT_EQ(select_from(1), 2);
}

TEST(MenuSelect, RestoresTheCallersWindowAndColour) {
  FreshRun run;
  ensure_graphics();
  set_text_window(5, 12, 2, 40);
  // Colour and effects differ from those the menu draws with, so a value left behind by it would
  // show.
  set_text_colour(2, 4);
  press(run, scan::kReturn);
  select_from(1);
  int top = 0, bottom = 0, left = 0, right = 0, colour = 0, effects = 0;
  get_text_window(top, bottom, left, right);
  get_text_colour(colour, effects);
  EXPECT_EQ((std::vector<int>{top, bottom, left, right, colour, effects}),
            (std::vector<int>{5, 12, 2, 40, 2, 4}));
}

TEST(MenuSelect, ShowsAtMostSeventeenCharactersOfAnItem) {
  FreshRun run;
  const std::vector<std::string> long_items = {"ABCDEFGHIJKLMNOPQRSTU", "SHORT"};
  press(run, scan::kReturn);
  int32_t selection = 1;
  menu_select(8, 9, 2, long_items, 4, 7, selection);
  // The cut falls after Q, the 17th letter, in column 79; column 80 stays blank.
  EXPECT_EQ(cells(run.machine, 8, 63, 18), "ABCDEFGHIJKLMNOPQ ");
  EXPECT_EQ(cells(run.machine, 9, 63, 6), "SHORT ");
}

}  // namespace
