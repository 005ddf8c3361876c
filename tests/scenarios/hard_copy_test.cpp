// COPY wherever the program waits: the page the dot printer gets, read back with the page
// viewer's decoder, against the screen it was printed from; and the program goes on as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/machine.h"
#include "screens/computation_state.h"
#include "screens/screens_state.h"
#include "shell/mtfsimul_main.h"
#include "support/layers.h"
#include "support/printed_page.h"
#include "support/scenario.h"

namespace {

constexpr int kWidth = 640, kHeight = 400;
constexpr uint32_t kBlack = 0x000000;
// Main menu item 5, the printer-family item of the settings, ESC/P, back to the main menu.
const std::string kChooseEscP = "DOWN DOWN DOWN DOWN RETURN DOWN DOWN RETURN DOWN RETURN ESC ";
const std::string kColtmanGraph = "RETURN HOME \"25\" RETURN RETURN ";

bool reversed_cell(const machine::Machine& m, int x, int top_down_y) {
  return m.text.attr_at(top_down_y / 20, x / 8) & machine::kAttrReverse;
}

bool graphics_dot(const machine::Machine& m, int x, int top_down_y) {
  const auto& g = m.graphics;
  return g.display_on && g.pixel(g.display_page, x, top_down_y) != 0;
}

struct CopyCase {
  const char* name;
  std::string script;  // ends on the screen that COPY prints
  int family;
};

const std::vector<CopyCase> kCopies = {
    {"main menu, NEC PR", "", kNecPrFamily},
    {"Coltman graph, NEC PR", "DOWN DOWN " + kColtmanGraph, kNecPrFamily},
    {"main menu, ESC/P", kChooseEscP, kEscPFamily},
    {"Coltman graph, ESC/P", kChooseEscP + "UP UP " + kColtmanGraph, kEscPFamily},
};

TEST(HardCopy, PageIsTheScreenInEitherFamily) {
  for (const CopyCase& c : kCopies) {
    SCOPED_TRACE(c.name);
    const ScenarioResult before = run_scenario(c.script, mtfsimul_main);
    ASSERT_EQ(before.status, headless::kStatusScriptUsedUp) << before.error;
    EXPECT_EQ(printer_bytes(before.machine()), "");
    const ScenarioResult r = run_scenario(c.script + "COPY", mtfsimul_main);
    ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
    EXPECT_EQ(r.text(), before.text());
    EXPECT_TRUE(r.picture() == before.picture()) << "the picture changed";
    EXPECT_EQ(r.tones(), std::vector<int>{500});

    const std::string bytes = printer_bytes(r.machine());
    ASSERT_TRUE(is_hard_copy(bytes, c.family, 20));
    const PrintedPage page = decode_one_page(bytes);
    const std::vector<uint32_t> screen = r.picture();
    auto lit = [&](int x, int y) { return screen[y * kWidth + x] != kBlack; };
    if (c.family == kNecPrFamily) {
      ASSERT_EQ(page.width, kWidth);
      ASSERT_EQ(page.height, kHeight);
      int differing = 0;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) differing += page.at(x, y) != lit(x, y);
      EXPECT_EQ(differing, 0);
      continue;
    }
    // ESC/P: each pixel 2 x 2 dots; a reversed cell's second dot column carries the graphics only.
    ASSERT_EQ(page.width, 2 * kWidth + 1);
    ASSERT_EQ(page.height, 2 * kHeight);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
      const bool glyph_rows = y % 20 >= 2 && y % 20 <= 17;
      for (int x = 0; x < kWidth; ++x) {
        const bool second =
            reversed_cell(r.machine(), x, y) ? glyph_rows && graphics_dot(r.machine(), x, y) : lit(x, y);
        for (int dy = 0; dy < 2; ++dy) {
          differing += page.at(2 * x, 2 * y + dy) != lit(x, y);
          differing += page.at(2 * x + 1, 2 * y + dy) != second;
        }
      }
      for (int dy = 0; dy < 2; ++dy) differing += page.at(2 * kWidth, 2 * y + dy);
    }
    EXPECT_EQ(differing, 0);
  }
}

// The menu bar (columns 63-79, pixel columns 496-631): solid on NEC PR, every other dot column
// on ESC/P, in the bands above and below the characters.
TEST(HardCopy, ReversedMenuBarPrintsSolidOrAtHalfDensity) {
  struct Case {
    std::string script;
    int family, bar_row;
    std::string bar_pixel;  // the band bytes of one pixel column of the bar
  } cases[] = {
      {"COPY", kNecPrFamily, 3, "\x03"},
      {kChooseEscP + "COPY", kEscPFamily, 7, std::string("\xF0\0\0\0\0\0", 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const ScenarioResult r = run_scenario(c.script, mtfsimul_main);
    ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
    ASSERT_EQ(r.attr(c.bar_row, 63) & machine::kAttrReverse, machine::kAttrReverse);
    const size_t per_pixel = c.bar_pixel.size();
    std::string bar;
    for (int x = 496; x < 632; ++x) bar += c.bar_pixel;
    for (int band : {1, 4}) {
      const std::string data = band_data(printer_bytes(r.machine()), c.family, c.bar_row, band);
      EXPECT_EQ(data.substr(496 * per_pixel, 136 * per_pixel), bar) << "band " << band;
      // Between the box's left edge (x 489) and the bar the paper stays blank.
      EXPECT_EQ(data.substr(490 * per_pixel, 6 * per_pixel), std::string(6 * per_pixel, '\0'))
          << "band " << band;
    }
  }
}

TEST(HardCopy, StopHeldEndsTheCopyAfterTheRowAndThePageIsStillEjected) {
  struct Case {
    const char* script;
    int family, rows;
  } cases[] = {
      {"COPY STOP@1", kNecPrFamily, 1},
      {"COPY STOP@7", kNecPrFamily, 7},
      {"COPY STOP@20", kNecPrFamily, 20},
      {"COPY STOP@25", kNecPrFamily, 20},  // after the copy: STOP in the menu does nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const ScenarioResult r = run_scenario(c.script, mtfsimul_main);
    ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
    const std::string bytes = printer_bytes(r.machine());
    EXPECT_TRUE(is_hard_copy(bytes, c.family, c.rows));
    const PrintedPage page = decode_one_page(bytes);
    ASSERT_EQ(page.height, 20 * c.rows);
    const std::vector<uint32_t> screen = r.picture();
    int differing = 0;
    for (int y = 0; y < page.height; ++y)
      for (int x = 0; x < kWidth; ++x) differing += page.at(x, y) != (screen[y * kWidth + x] != kBlack);
    EXPECT_EQ(differing, 0);
  }
  const ScenarioResult escp = run_scenario(kChooseEscP + "COPY STOP@4", mtfsimul_main);
  ASSERT_EQ(escp.status, headless::kStatusScriptUsedUp) << escp.error;
  EXPECT_TRUE(is_hard_copy(printer_bytes(escp.machine()), kEscPFamily, 4));
}

// COPY in each of the four waits (menu, field, line list, YES/NO question), with a key pressed
// while the page prints: the screen afterwards is the one before, and the keys that follow do
// what they would have done without the copy.
TEST(HardCopy, EveryWaitGoesOnWhereItWasAndKeysDuringTheCopyAreDiscarded) {
  struct Case {
    const char* wait;
    std::string before, during, after;
  } cases[] = {
      {"main menu", "DOWN DOWN", "DOWN@20", "RETURN"},
      {"field", "RETURN HOME \"0.5\"", "BS@20", "\"5\" RETURN RETURN"},
      {"line list", "HELP DOWN", "DOWN@20", "DOWN DOWN"},
      {"YES/NO", "ESC RETURN ESC", "RIGHT@20", "RETURN"},
      {"main menu, ESC/P", kChooseEscP + "UP", "DOWN@3", "RETURN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait);
    const ScenarioResult plain = run_scenario(c.before, mtfsimul_main);
    const ScenarioResult copied = run_scenario(c.before + " COPY " + c.during, mtfsimul_main);
    ASSERT_EQ(plain.status, headless::kStatusScriptUsedUp) << plain.error;
    ASSERT_EQ(copied.status, headless::kStatusScriptUsedUp) << copied.error;
    EXPECT_EQ(copied.text(), plain.text());
    EXPECT_EQ(copied.attrs(), plain.attrs());
    EXPECT_TRUE(copied.picture() == plain.picture()) << "the picture changed";
    EXPECT_EQ(copied.machine().cursor_offset, plain.machine().cursor_offset);
    EXPECT_EQ(copied.machine().cursor_visible, plain.machine().cursor_visible);
    EXPECT_TRUE(copied.machine().keyboard.buffer.empty());
    EXPECT_NE(printer_bytes(copied.machine()), "");

    const ScenarioResult went_on = run_scenario(c.before + " " + c.after, mtfsimul_main);
    const double param_a = computation_state().param_a;
    const ScenarioResult copied_on =
        run_scenario(c.before + " COPY " + c.during + " " + c.after, mtfsimul_main);
    EXPECT_EQ(copied_on.status, went_on.status);
    EXPECT_EQ(copied_on.text(), went_on.text());
    EXPECT_EQ(copied_on.attrs(), went_on.attrs());
    EXPECT_TRUE(copied_on.picture() == went_on.picture()) << "the pictures differ";
    EXPECT_EQ(computation_state().param_a, param_a);
  }
}

}  // namespace
