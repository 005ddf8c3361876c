/*
 * Checks choose_line by what it leaves on the screen and in its variables. Keys are queued on the
 * scripted host first, then one call of choose reads them up to the key that ends it. The fixture
 * keeps first and position between calls, so the later part of a test starts from where the
 * earlier call left the list. A positive count gives a list that scrolls and pages, a negative one
 * a fixed list that wraps.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "device/text_screen.h"
#include "graph/graphics_state.h"
#include "machine/machine.h"
#include "support/fresh_run.h"
#include "support/layers.h"
#include "ui/key_values.h"
#include "ui/prompts.h"
#include "ui/ui_state.h"
#include "ui_test_support.h"

namespace {

namespace scan = machine::scan;

constexpr int kTop = 5, kLeft = 10, kRight = 30;  // window rows 5 to 14 (ten rows), columns 10 to 30
constexpr int kGreen = attr_of(4, 0);
constexpr int kGreenReverse = attr_of(4, 2);

// Each item is ten cells wide, the width expect_shown compares: "LINE ", two digits and three
// blanks.
std::vector<std::string> numbered(int n) {
  std::vector<std::string> items;
  for (int i = 1; i <= n; ++i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "LINE %02d   ", i);
    items.emplace_back(buf);
  }
  return items;
}

// i must be at least 1, as back() needs a non-empty list.
std::string item_text(int i) {
  return numbered(i).back();
}

class ChooseLine : public testing::Test {
 protected:
  FreshRun run;
  int32_t first = 1;
  int32_t position = 1;

  void window(int rows) {
    ensure_graphics();
    set_text_window(kTop, kTop + rows - 1, kLeft, kRight);
  }
  // The sign of count reaches choose_line, while the list is built from its size: -6 comes with
  // six items.
  void choose(int32_t count, int32_t highlight = 7) {
    choose_line(count, numbered(count < 0 ? -count : count), first, 4, highlight, position);
  }
  // Items shown from the window's top row on.
  void expect_shown(int from, int to) {
    // Item `from` belongs on the top row: with 21 to 30, item 30 is on row 5 + 30 - 21 = 14.
    for (int i = from; i <= to; ++i) {
      EXPECT_EQ(cells(run.machine, kTop + i - from, kLeft, 10), item_text(i)) << "item " << i;
    }
  }
  bool bar_on(int row, int attr = attr_of(7, 2)) {
    return row_attr_is(run.machine, row, kLeft, kRight, attr);
  }
};

TEST_F(ChooseLine, ShowsTheListAndReturnsTheRow) {
  window(10);
  press(run, scan::kDown);
  press(run, scan::kDown);
  press(run, scan::kReturn);
  choose(30);
  expect_shown(1, 10);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(bar_on(kTop + 2));  // RETURN leaves the row highlighted
  EXPECT_TRUE(row_attr_is(run.machine, kTop, kLeft, kLeft + 9, kGreen));
  // The cell left of the window must stay blank.
  EXPECT_EQ(cells(run.machine, kTop, kLeft - 1, 1), " ");
}

TEST_F(ChooseLine, PageForwardShowsFiveToFourteenAndBackOneToTen) {
  window(10);
  // A page is shorter than the window: first goes from 1 to 5, so items 5 to 10 stay in view.
  press(run, scan::kRollUp);
  press(run, scan::kReturn);
  choose(30);
  EXPECT_EQ(first, 5);
  expect_shown(5, 14);

  press(run, scan::kRollDown);
  press(run, scan::kReturn);
  choose(30);
  EXPECT_EQ(first, 1);
  expect_shown(1, 10);
}

TEST_F(ChooseLine, PagingStopsAtTheEnds) {
  window(10);
  for (int i = 0; i < 6; ++i) press(run, scan::kRollUp);  // 5, 10, 15, 20, then 21 to 30, then nothing
  press(run, scan::kReturn);
  choose(30);
  // Thirty items in ten rows put the last possible first item at 30 - 10 + 1 = 21.
  EXPECT_EQ(first, 21);
  expect_shown(21, 30);

  press(run, scan::kRollDown);  // last = 26, first = 17
  press(run, scan::kReturn);
  choose(30);
  // Paging back does not retrace the stops 20, 15 and 10: the new last item 26 gives 26 - 9 = 17.
  EXPECT_EQ(first, 17);

  for (int i = 0; i < 5; ++i) press(run, scan::kRollDown);
  press(run, scan::kReturn);
  choose(30);
  EXPECT_EQ(first, 1);
  expect_shown(1, 10);
}

TEST_F(ChooseLine, ShiftArrowsPageCtrlArrowsAndCharactersDoNothing) {
  window(10);
  // The two flags are shift and ctrl. Only this key may count: a ctrl DOWN that moved the bar
  // would leave position at 2.
  press(run, scan::kDown, true, false);  // page forward
  press(run, scan::kDown, false, true);
  press(run, scan::kLeft, true, false);
  run.host.type("a");
  press(run, scan::kReturn);
  choose(30);
  EXPECT_EQ(first, 5);
  EXPECT_EQ(position, 1);

  press(run, scan::kUp, true, false);  // page back
  press(run, scan::kReturn);
  choose(30);
  EXPECT_EQ(first, 1);
}

TEST_F(ChooseLine, LineMovesScrollAtTheWindowEdges) {
  window(10);
  // On the bottom row each DOWN scrolls instead of moving the bar, so first goes from 1 to 3 and
  // position stays 10.
  position = 10;
  press(run, scan::kDown);
  press(run, scan::kDown);
  press(run, scan::kReturn);
  choose(30);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(position, 10);
  expect_shown(3, 12);

  // first is still 3 here, so UP on the top row scrolls it to 2.
  position = 1;
  press(run, scan::kUp);
  press(run, scan::kReturn);
  choose(30);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(position, 1);
  expect_shown(2, 11);
  EXPECT_TRUE(bar_on(kTop));
  EXPECT_FALSE(bar_on(kTop + 1));
}

TEST_F(ChooseLine, DownOnTheLastItemDoesNothing) {
  window(10);
  // Two presses go from row 1 to 3; the other three have no item to reach.
  for (int i = 0; i < 5; ++i) press(run, scan::kDown);
  press(run, scan::kReturn);
  choose(3);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(first, 1);
  expect_shown(1, 3);
  EXPECT_EQ(cells(run.machine, kTop + 3, kLeft, 10), std::string(10, ' '));
}

TEST_F(ChooseLine, FixedListWrapsAndDoesNotPage) {
  window(6);
  position = 6;
  press(run, scan::kDown);
  press(run, scan::kReturn);
  choose(-6);
  EXPECT_EQ(position, 1);

  // Starts on row 1, where the last call wrapped to; UP wraps back to 6 and ROLL UP must leave
  // first alone.
  press(run, scan::kUp);
  press(run, scan::kRollUp);
  press(run, scan::kReturn);
  choose(-6);
  EXPECT_EQ(position, 6);
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(bar_on(kTop + 5));
  EXPECT_FALSE(bar_on(kTop));
}

TEST_F(ChooseLine, ShortFixedListWrapsOnItsLastRow) {
  window(10);
  press(run, scan::kUp);
  press(run, scan::kReturn);
  choose(-3);
  EXPECT_EQ(position, 3);  // never an empty row

  press(run, scan::kDown);
  press(run, scan::kReturn);
  choose(-3);
  EXPECT_EQ(position, 1);
}

TEST_F(ChooseLine, EscUnpaintsTheBar) {
  window(10);
  press(run, scan::kDown);
  press(run, scan::kEsc);
  choose(30);
  // position carries the key code in place of a row, so a caller has to test for it before using
  // it as one.
  EXPECT_EQ(position, keys::kEsc);
  EXPECT_TRUE(row_attr_is(run.machine, kTop + 1, kLeft, kRight, kGreen));
}

TEST_F(ChooseLine, HelpRemembersTheRowForTheNextCall) {
  window(10);
  press(run, scan::kDown);
  press(run, scan::kDown);
  press(run, scan::kHelp);
  choose(30);
  EXPECT_EQ(position, keys::kHelp);
  EXPECT_EQ(help_section(), 3);

  // position now holds the HELP code, not a row, so the 3 expected below has to come from what
  // choose_line remembered.
  press(run, scan::kReturn);
  choose(30);
  EXPECT_EQ(position, 3);
}

TEST_F(ChooseLine, StartRowOutsideTheRowsUsedIsTheTopRow) {
  window(10);
  // Row 5 is inside the ten-row window but beyond the three items.
  position = 5;
  press(run, scan::kReturn);
  choose(3);
  EXPECT_EQ(position, 1);
}

TEST_F(ChooseLine, BarIsReverseInTheHighlightColourWhileWaiting) {
  window(10);
  press(run, scan::kDown);
  // No ending key is queued, so the run stops while choose_line waits and the screen is seen as it
  // stands then.
  EXPECT_TRUE(run_until_script_ends([&] { choose(30); }));
  EXPECT_TRUE(bar_on(kTop + 1));
  EXPECT_TRUE(row_attr_is(run.machine, kTop, kLeft, kRight, kGreen));
}

TEST_F(ChooseLine, ViewerScrollsWithTheArrowsAndShowsNoBar) {
  window(10);
  press(run, scan::kDown);  // cursor to the last row, then one line down
  press(run, scan::kDown);
  press(run, scan::kUp);  // cursor to the top row, then one line up
  press(run, scan::kReturn);
  choose(30, -7);
  // Only the second DOWN scrolls, from 1 to 2; UP merely takes the unseen cursor back to the top
  // row.
  EXPECT_EQ(first, 2);
  expect_shown(2, 11);
  EXPECT_EQ(position, 1);
  for (int row = kTop; row < kTop + 10; ++row) EXPECT_FALSE(bar_on(row, kGreenReverse)) << row;
  EXPECT_TRUE(row_attr_is(run.machine, kTop, kLeft, kRight, kGreen));
}

TEST_F(ChooseLine, AFirstItemTooCloseToTheEndIsMovedBack) {
  window(10);
  // From 25 the list would fill only six of the ten rows, so it has to start at 21.
  first = 25;
  press(run, scan::kReturn);
  choose(30);
  EXPECT_EQ(first, 21);
  expect_shown(21, 30);
}

// Keeps the jobs the printer port hands over.
struct RecordingLine : host::PrinterLine {
  // Points at the test's own vector, because the recorder itself is handed over to the printer.
  std::vector<std::string>* jobs;
  explicit RecordingLine(std::vector<std::string>* j) : jobs(j) {}
  host::PrinterDelivery deliver(host::PrinterJobKind, const std::string& bytes) override {
    jobs->push_back(bytes);
    return {};
  }
};

TEST_F(ChooseLine, WithThePrinterSelectedPrintsEveryItemWithoutAKeyAsOneJob) {
  std::vector<std::string> jobs;
  run.machine.printer.set_line(std::make_unique<RecordingLine>(&jobs));
  window(10);
  set_output_device(kTextToPrinter);
  // No key is queued: a wait for one would end the run with an exception.
  choose(3);
  EXPECT_EQ(position, keys::kEsc);
  EXPECT_EQ(run.machine.printer_output, "LINE 01   \r\nLINE 02   \r\nLINE 03   \r\n");
  EXPECT_EQ(jobs, std::vector<std::string>{run.machine.printer_output});
  EXPECT_FALSE(run.machine.printer.job_open());
  // Preset to the other value, so that a call which stored nothing would fail the check.
  text_output_device device = kTextToPrinter;
  get_output_device(device);
  EXPECT_EQ(device, kTextToScreen);
}

TEST_F(ChooseLine, RestoresTheTextColour) {
  window(10);
  // Differs from the colour 4 that choose passes, so a colour left behind by the list would show.
  set_text_colour(2, 1);
  press(run, scan::kReturn);
  choose(30);
  int colour = 0, effects = 0;
  get_text_colour(colour, effects);
  EXPECT_EQ(colour, 2);
  EXPECT_EQ(effects, 1);
}

}  // namespace
