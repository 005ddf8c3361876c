// HELP and the settings item driven through the whole program, as a user meets them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "device/sjis.h"
#include "graph/graph_state.h"
#include "graph/graphics_state.h"
#include "machine/font.h"
#include "screens/computation_state.h"
#include "screens/screens_state.h"
#include "shell/description_viewer.h"
#include "shell/mtfsimul_main.h"
#include "shell/settings_records.h"
#include "shell/shell_state.h"
#include "support/layers.h"
#include "support/scenario.h"

namespace {

constexpr int kRecordBytes = kHelpRecordBytes;

// Record k of the description file beside the test program, as a screen row shows it from
// column 2: one blank, then the 78 columns (trailing blanks kept).
std::string shown_record(int k) {
  // The file is read once, on the first call, and kept for later ones. If it cannot be opened the
  // string stays empty, so each record asked for turns into the placeholder below.
  static const std::string file = [] {
    std::string path = host::executable_directory() + "/MTFSIMUL.HLP";
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string all;
    if (f) {
      char buffer[4096];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) all.append(buffer, n);
      std::fclose(f);
    }
    return all;
  }();
  // Records count from 1, so record k ends at byte k * kRecordBytes and a shorter file does not
  // hold it whole. The placeholder differs from a screen row, so the failed comparison names the
  // record.
  if (file.size() < static_cast<size_t>(k * kRecordBytes)) return "<no record " + std::to_string(k) + ">";
  return " " + sjis_to_utf8(file.substr((k - 1) * kRecordBytes, kRecordBytes)) + " ";
}

// True only when both brackets and both arrow codes stand in row 19; the two cells between the
// arrows are not looked at.
bool arrows_shown(const ScenarioResult& r) {
  const auto& text = r.machine().text;
  return text.char_at(19, 71) == '[' && text.char_at(19, 72) == 0x1E && text.char_at(19, 75) == 0x1F &&
         text.char_at(19, 76) == ']';
}

struct SectionCase {
  const char* script;  // leaves the viewer open
  int first_record;
  int lines;
  // Expected only for a section longer than the 17 rows of the window.
  bool arrows;
};

TEST(SettingsHelp, HelpShowsTheSectionOfTheItemUnderTheBar) {
  // The bar starts on item 1 and wraps, so UP reaches item 7 and UP UP item 6.
  const SectionCase cases[] = {
      {"HELP", 2, 32, true},  // item 1: records 2-33
      {"DOWN DOWN HELP", 44, 11, false},
      {"UP UP HELP", 99, 17, false},  // item 6 fills the window exactly
      {"UP HELP", 117, 6, false},     // item 7: records 117-122
  };
  for (const SectionCase& c : cases) {
    ScenarioResult r = run_scenario(c.script, mtfsimul_main);
    ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
    // Row 2 holds the first line of the section and rows behind its end must be blank: with first
    // record 44 and 11 lines, row 12 shows record 54 and rows 13-18 are empty.
    for (int row = 2; row <= 18; ++row) {
      const int line = row - 1;
      const std::string expected =
          line <= c.lines ? shown_record(c.first_record + line - 1) : std::string(80, ' ');
      EXPECT_EQ(r.row(row), expected) << c.script << " row " << row;
    }
    EXPECT_EQ(arrows_shown(r), c.arrows) << c.script;
    EXPECT_EQ(r.row(20).find(" 説明ファイル表示中 [ESC],[HELP]戻る"), 0u) << c.script;
    EXPECT_FALSE(r.machine().graphics.display_on) << c.script;
  }
}

TEST(SettingsHelp, RollUpReachesTheLastLineOfSectionOne) {
  ScenarioResult r = run_scenario("HELP ROLLUP ROLLUP", mtfsimul_main);
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  // The last full window of records 2-33 starts at 33 - 17 + 1 = 17, so row 2 shows 17 and row 18
  // shows 33; scrolling must not run past that.
  for (int row = 2; row <= 18; ++row) EXPECT_EQ(r.row(row), shown_record(15 + row)) << row;  // records 17-33
}

TEST(SettingsHelp, LeavingTheViewerGivesBackTheScreenAndTheItem) {
  // The reference run makes the same moves without HELP, so any difference comes from the viewer.
  ScenarioResult before = run_scenario("DOWN DOWN", mtfsimul_main);
  ASSERT_EQ(before.status, headless::kStatusScriptUsedUp) << before.error;
  // The second script also presses DOWN and ROLLUP inside the viewer, which must not move the
  // menu's bar, and leaves by HELP instead of ESC.
  for (const char* script : {"DOWN DOWN HELP ESC", "DOWN DOWN HELP DOWN ROLLUP HELP"}) {
    ScenarioResult after = run_scenario(script, mtfsimul_main);
    ASSERT_EQ(after.status, headless::kStatusScriptUsedUp) << after.error;
    EXPECT_EQ(after.text(), before.text()) << script;
    EXPECT_EQ(after.attrs(), before.attrs()) << script;
    EXPECT_TRUE(after.picture() == before.picture()) << script;
    EXPECT_EQ(after.attr(5, 63), 0xE5) << script;  // the bar on " ｺﾙﾄﾏﾝの換算計算"
  }
}

TEST(SettingsHelp, PaperChosenInTheSettingsSetsThePlotterArea) {
  ScenarioResult r = run_scenario("DOWN DOWN DOWN DOWN RETURN RETURN UP RETURN ESC", mtfsimul_main);
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  // The choice holds in memory although the settings are left with ESC.
  EXPECT_EQ(print_settings().paper_size, 5);
  EXPECT_EQ(device_extents().plotter_width, 17333);
  EXPECT_EQ(device_extents().plotter_height, 12480);
  EXPECT_EQ(r.attr(7, 63), 0xE5);  // back in the main menu on " 各種設定"
  EXPECT_NE(r.row(7).find("各種設定"), std::string::npos);
}

TEST(SettingsHelp, CharacterSizeLabelsTheNextGraphAndEscLeavesNoFile) {
  ScenarioResult r = run_scenario(
      "DOWN DOWN DOWN DOWN RETURN DOWN RETURN HOME \"3.75\" RETURN ESC "  // settings, left with ESC
      "UP UP UP UP RETURN RETURN RETURN",                                 // the model graph
      mtfsimul_main);
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  EXPECT_FLOAT_EQ(print_settings().char_size_setting, 3.75f);
  EXPECT_FLOAT_EQ(computation_state().label_char_size, 3.75f);
  EXPECT_EQ(computation_state().last_curve_kind, curve_kind::model);
  // The directory must exist, or the missing settings file checked next would prove nothing.
  EXPECT_NE(access(r.rig->settings_directory.c_str(), F_OK), -1);
  EXPECT_EQ(access(r.rig->settings_path.c_str(), F_OK), -1);
}

}  // namespace
