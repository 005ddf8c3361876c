// The text cursor as the user sees it: in the picture of the window and of a snap, at the cell
// where the next character goes, and gone when the program switches it off.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shell/mtfsimul_main.h"
#include "support/layers.h"
#include "support/png_file.h"
#include "support/scenario.h"

namespace {

using Cell = std::pair<int, int>;  // text row and column, both from 1

std::vector<uint32_t> snap(const std::string& script, const std::string& file) {
  ScenarioResult r = run_scenario(script + " snap " + file, mtfsimul_main);
  EXPECT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  EXPECT_TRUE(read_png_file(file, width, height, pixels)) << file;
  EXPECT_EQ(width * height, 640 * 400);
  return pixels;
}

// The cells in which the two pictures differ, and the pixel rows of a cell (0-19) that do.
void differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, std::set<Cell>& cells,
                 std::set<int>& pixel_rows) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] == b[i]) continue;
    const int y = static_cast<int>(i / 640), x = static_cast<int>(i % 640);
    cells.insert({y / 20 + 1, x / 8 + 1});
    pixel_rows.insert(y % 20);
  }
}

}  // namespace

TEST(TextCursor, LeftInAFieldMovesTheCursorByExactlyOneCell) {
  const std::string dir = scenario_temp_dir();
  // Model screen: the A field opens with the cursor behind "   0.3000", on the cell of "]".
  const auto before = snap("RETURN", dir + "/before.png");
  const auto after = snap("RETURN LEFT", dir + "/after.png");
  std::set<Cell> cells;
  std::set<int> pixel_rows;
  differences(before, after, cells, pixel_rows);
  EXPECT_EQ(cells, (std::set<Cell>{{16, 77}, {16, 78}}));
  EXPECT_EQ(pixel_rows, (std::set<int>{18, 19}));
  // The cursor under the "0" it now stands on: a white underline of the cell's two bottom rows.
  for (int y : {18, 19})
    for (int x = 0; x < 8; ++x) EXPECT_EQ(after[(15 * 20 + y) * 640 + 76 * 8 + x], 0xFFFFFFu);
}

TEST(TextCursor, NoCursorWhereTheProgramSwitchedItOff) {
  const std::string dir = scenario_temp_dir();
  // The main menu hides the cursor; leaving a field with ESC hides it again.
  for (const char* script : {"", "RETURN ESC"}) {
    ScenarioResult r = run_scenario(script, mtfsimul_main);
    ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
    EXPECT_FALSE(r.machine().cursor_visible) << script;
  }
  const auto menu = snap("", dir + "/menu.png");
  const auto back = snap("RETURN ESC", dir + "/back.png");
  EXPECT_TRUE(menu == back);
}
