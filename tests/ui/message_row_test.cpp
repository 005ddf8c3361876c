/*
 * Checks the message functions on row 20 of the text screen: text, colour, tone and cursor, and
 * that the caller's text window and colour survive. The table test installs its own machine and
 * program state instead of a FreshRun, because its host must be one that records each tone
 * together with the screen at that moment. The last two tests pin the numbers behind the named
 * colours, effects, positions and modes, so that a renumbering fails here.
 */
#include "ui/message_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/machine_access.h"
#include "device/screen_geometry.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "device/timer.h"
#include "graph/text_origins.h"
#include "machine/machine.h"
#include "shell/program_state.h"
#include "support/fresh_run.h"
#include "support/layers.h"
#include "support/tone_watch.h"
#include "ui/menu.h"
#include "ui/prompts.h"
#include "ui_test_support.h"

namespace {

// Fills the row beforehand, so that cells a message did not touch can be told from blanks it
// wrote.
const std::string kRowOfDots(80, '.');

// One call and the row it must leave. The row is counted in cells, where a double-byte character
// takes two: at_column has 59 dots, 19 cells of text and 2 dots, 80 in all.
struct MessageCase {
  const char* name;
  int column;  // 0: show_message, -1: show_error, otherwise show_message_at(column, ...)
  const char* utf8;
  int colour;
  int tone_ms;
  const char* row;  // row 20 afterwards, 80 cells, over a row of dots
};

// The cells of the text are written in the colour without effects; the rest of the row stays.
const MessageCase kCases[] = {
    {"hint", 0, "[ESC]戻る", kColourWhite, kSilent,
     "[ESC]戻る......................................................................."},
    {"progress", 0, "計算中    ", kColourYellow, kSilent,
     "計算中    ......................................................................"},
    {"error", 0, "数値が大きすぎます(最大25)．", kColourRed, kErrorToneMs,
     "数値が大きすぎます(最大25)．...................................................."},
    {"at_column", 60, "電源OFFまたは未接続", kColourRed, kErrorToneMs,
     "...........................................................電源OFFまたは未接続.."},
    {"show_error", -1, "曲線未プロットです", kColourRed, kErrorToneMs,
     "曲線未プロットです.............................................................."},
    {"help_hint", 74, "[HELP]", kColourGreen, kSilent,
     ".........................................................................[HELP]."},
};

TEST(ShowMessage, WritesRowTwentyInItsColourAndSoundsItsTone) {
  for (const MessageCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new host for each case keeps the tones heard in one from counting in the next. It is
    // declared before the machine, which takes its address, and so outlives it.
    ToneWatchingHost host;
    machine::Machine m{&host};
    load_build_font(m);
    program_state state;
    install_program_state(&state);
    device::install_machine(&m);
    // Blue with underline is used by no case, so the attribute also shows which cells were left
    // alone.
    put_text(kMessageRow, 1, kRowOfDots, kColourBlue, kEffectUnderline);
    const std::string text = to_sjis(c.utf8);
    // show_message and show_error take no column and start at column 1.
    const int column = c.column <= 0 ? 1 : c.column;
    if (c.column == 0)
      show_message(text, c.colour, c.tone_ms);
    else if (c.column < 0)
      show_error(text);
    else
      show_message_at(c.column, text, c.colour, c.tone_ms);

    EXPECT_EQ(screen_row(m, 20), c.row);
    // The size in Shift-JIS bytes equals the width in cells. For at_column the last cell is 60 +
    // 19 - 1 = 78.
    const int last = column + static_cast<int>(text.size()) - 1;
    EXPECT_TRUE(row_attr_is(m, 20, column, last, attr_of(c.colour, 0)));
    if (column > 1) {
      EXPECT_EQ(cell_attr(m, 20, column - 1), attr_of(kColourBlue, kEffectUnderline));
    }
    // A text that reaches column 80 has no cell behind it to check.
    if (last < 80) {
      EXPECT_EQ(cell_attr(m, 20, last + 1), attr_of(kColourBlue, kEffectUnderline));
    }
    // The cursor behind the text, as put_text leaves it.
    EXPECT_EQ(m.cursor_offset, 19 * 80 + std::min(last + 1, 80) - 1);
    // The tone sounds once the message stands; no tone, not even a click, for kSilent.
    if (c.tone_ms == kSilent) {
      EXPECT_TRUE(host.heard().empty());
    } else {
      // ASSERT rather than EXPECT, because the lines below read the first entry and need it to
      // exist.
      ASSERT_EQ(host.heard().size(), 1u);
      EXPECT_EQ(host.heard()[0].ms, c.tone_ms);
      // The row as it stood when the tone began already equals the finished row, which proves that
      // the text is written first.
      EXPECT_EQ(host.heard()[0].row, c.row);
      EXPECT_EQ(host.heard()[0].attr(column), attr_of(c.colour, 0));
    }
    // Both installed pointers refer to locals of this pass, so they are withdrawn before those go
    // out of scope.
    device::install_machine(nullptr);
    install_program_state(nullptr);
  }
}

TEST(ShowMessage, LeavesTheTextWindowAndTheCurrentColour) {
  FreshRun run;
  // Row 20 lies outside this window, yet the message must still land there and the window must
  // come back unchanged.
  set_text_window(2, 18, 1, 61);
  set_text_colour(kColourGreen, kEffectReverse);
  show_message(to_sjis("プロッタ出力中"), kColourYellow);
  int top = 0, bottom = 0, left = 0, right = 0;
  get_text_window(top, bottom, left, right);
  EXPECT_EQ(std::vector<int>({top, bottom, left, right}), std::vector<int>({2, 18, 1, 61}));
  int colour = 0, effects = 0;
  get_text_colour(colour, effects);
  EXPECT_EQ(colour, kColourGreen);
  EXPECT_EQ(effects, kEffectReverse);
  EXPECT_EQ(cells(run.machine, 20, 1, 14), "プロッタ出力中");
  // Colour 6 is yellow, the message's own colour, not the green reverse that stays current.
  EXPECT_EQ(cell_attr(run.machine, 20, 1), attr_of(6, 0));
}

// The names keep the text screen's values.
TEST(TextAttributes, NamesHaveTheTextScreensValues) {
  EXPECT_EQ(std::vector<int>({kColourBlack, kColourBlue, kColourRed, kColourMagenta, kColourGreen,
                              kColourCyan, kColourYellow, kColourWhite}),
            std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7}));
  // The effects are separate bits, so they can be combined; attr_of shifts them left by one, which
  // makes underline 8 in the attribute byte.
  EXPECT_EQ(std::vector<int>({kEffectNone, kEffectBlink, kEffectReverse, kEffectUnderline}),
            std::vector<int>({0, 1, 2, 4}));
  // The panel starts at column 62, one before the menu text, which leaves 63 to 79, 17 cells, for
  // an item.
  EXPECT_EQ(std::vector<int>({kTitleRow, kMessageRow, kPanelColumn, kMenuColumn, kPanelLastColumn}),
            std::vector<int>({1, 20, 62, 63, 79}));
}

// The widgets' modes keep the values the description gives them.
TEST(ModeNames, KeepTheDescriptionsValues) {
  EXPECT_EQ(std::vector<int>({kBoxDraw, kBoxDrawTitled, kBoxErase}), std::vector<int>({1, -1, 0}));
  // The sign carries the mode and the size carries the count: -6 is a fixed list of 6, while plain
  // 6 is not fixed.
  EXPECT_EQ(fixed_list(6), -6);
  EXPECT_TRUE(is_fixed_list(fixed_list(6)));
  EXPECT_FALSE(is_fixed_list(6));
  // Same scheme with a colour: white, 7, becomes -7.
  EXPECT_EQ(viewer_mode(kColourWhite), -7);
  EXPECT_TRUE(is_viewer_mode(viewer_mode(kColourWhite)));
  EXPECT_FALSE(is_viewer_mode(kColourWhite));
  // Numbered in threes by start, centre and end, and within each by bottom, middle and top, so
  // centre top is 3 + 3 = 6.
  EXPECT_EQ(std::vector<int>({kOriginStartBottom, kOriginStartMiddle, kOriginStartTop, kOriginCentreBottom,
                              kOriginCentreMiddle, kOriginCentreTop, kOriginEndBottom, kOriginEndMiddle,
                              kOriginEndTop}),
            std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(std::vector<int>({kLeaveProgram, kStayInProgram}), std::vector<int>({0, 1}));
}

}  // namespace
