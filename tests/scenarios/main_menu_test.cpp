// The main menu driven through the headless runner, as a user meets it after start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/machine_access.h"
#include "machine/render.h"
#include "shell/mtfsimul_main.h"
#include "shell/program_state.h"
#include "support/fresh_run.h"
#include "support/layers.h"
#include "support/scenario.h"

namespace {

constexpr int kGreen = 0x81;         // colour 4, visible
constexpr int kWhiteReverse = 0xE5;  // colour 7, reverse, visible
constexpr int kRedPlain = 0x41;      // colour 2, visible
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

std::string pad80(const std::string& utf8_left, int cells) {
  return utf8_left + std::string(80 - cells, ' ');
}

// The row of the menu bar (3-9), or 0 when no item row is reverse video.
int bar_row(const ScenarioResult& r) {
  for (int row = 3; row <= 9; ++row)
    if (r.attr(row, 63) == kWhiteReverse) return row;
  return 0;
}

TEST(MainMenu, StartUpScreenShowsNamesMenuHintAndLayout) {
  ScenarioResult r = run_scenario("", mtfsimul_main);
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  EXPECT_EQ(r.row(1).substr(0, 14), "  MTFSIMUL.EXE");
  for (int c = 2; c <= 15; ++c) EXPECT_EQ(r.attr(1, c), kWhiteReverse) << "column " << c;
  EXPECT_EQ(r.row(1).substr(62), "コルトマン換算式  ");
  for (int c = 63; c <= 79; ++c) EXPECT_EQ(r.attr(1, c), kWhiteReverse) << "column " << c;

  const std::vector<std::string> items = {"伝達関数(MTF)設定", "矩形波ﾚｽﾎﾟﾝｽ     ", "ｺﾙﾄﾏﾝの換算計算  ",
                                          "外部ﾌﾟﾛｯﾀ出力    ", "各種設定         ", "ﾌﾟﾛｸﾞﾗﾑ説明(ｺﾒﾝﾄ)",
                                          "ﾌﾟﾛｸﾞﾗﾑ終了      "};
  for (int i = 0; i < 7; ++i) {
    std::string row = r.row(3 + i);
    EXPECT_NE(row.find(items[i]), std::string::npos) << "row " << 3 + i << ": " << row;
    for (int c = 63; c <= 79; ++c)
      EXPECT_EQ(r.attr(3 + i, c), i == 0 ? kWhiteReverse : kGreen) << "row " << 3 + i << " column " << c;
  }
  EXPECT_EQ(r.row(20), pad80(std::string(73, ' ') + "[HELP]", 79));
  for (int c = 74; c <= 79; ++c) EXPECT_EQ(r.attr(20, c), kGreen);

  std::vector<uint32_t> pic = r.picture();
  auto at = [&](int x, int top_down_y) { return pic[top_down_y * 640 + x]; };
  // Menu box: top edge y = 361 (top line 38), bottom edge y = 218 (top line 181), x 489 to 636.
  for (int x : {489, 560, 636}) {
    EXPECT_EQ(at(x, 38), kWhite) << x;
    EXPECT_EQ(at(x, 181), kWhite) << x;
  }
  EXPECT_EQ(at(488, 38), kBlack);
  EXPECT_EQ(at(637, 100), kBlack);
  EXPECT_EQ(at(489, 100), kWhite);
  // Dotted bands over the top row and row 19: every second dot, from x 0 to 638.
  for (int top_down_y : {0, 10, 19, 361, 370, 379}) {
    EXPECT_EQ(at(0, top_down_y), kWhite) << top_down_y;
    EXPECT_EQ(at(1, top_down_y), kBlack) << top_down_y;
    EXPECT_EQ(at(6, top_down_y), kWhite) << top_down_y;
  }
  EXPECT_EQ(at(639, 0), kBlack);
}

TEST(MainMenu, BarMovesAndWraps) {
  struct Case {
    const char* script;
    int row;
  } cases[] = {
      {"UP", 9},
      {"UP DOWN", 3},
      {"DOWN DOWN", 5},
      {"UP UP", 8},
      {"DOWN DOWN DOWN DOWN DOWN DOWN DOWN", 3},
      {"\"a\" \"5\" SHIFT+DOWN CTRL+DOWN F1 F10 TAB", 3},
      {"MOUSE-DOWN MOUSE-DOWN", 5},
      {"MOUSE-UP", 9},
      {"ESC", 9},
      {"MOUSE-RIGHT", 9},
  };
  for (const Case& c : cases) {
    ScenarioResult r = run_scenario(c.script, mtfsimul_main);
    EXPECT_EQ(r.status, headless::kStatusScriptUsedUp) << c.script << ": " << r.error;
    EXPECT_EQ(bar_row(r), c.row) << c.script;
  }
}

TEST(MainMenu, ExitIsConfirmed) {
  ScenarioResult asked = run_scenario("ESC RETURN", mtfsimul_main);
  ASSERT_EQ(asked.status, headless::kStatusScriptUsedUp);
  EXPECT_EQ(asked.row(20), pad80(" 終了[YES/NO]", 13));
  for (int c = 7; c <= 9; ++c) EXPECT_EQ(asked.attr(20, c), kWhiteReverse) << "YES column " << c;
  for (int c = 11; c <= 12; ++c) EXPECT_EQ(asked.attr(20, c), 0xE1) << "NO column " << c;

  EXPECT_EQ(run_scenario("ESC RETURN RETURN", mtfsimul_main).status, headless::kStatusProgramEnded);
  EXPECT_EQ(run_scenario("ESC MOUSE-LEFT MOUSE-LEFT", mtfsimul_main).status, headless::kStatusProgramEnded);

  // ESC moves the highlight to NO; RETURN on NO declines and the menu reopens on the exit item.
  ScenarioResult declined = run_scenario("ESC RETURN ESC RETURN", mtfsimul_main);
  ASSERT_EQ(declined.status, headless::kStatusScriptUsedUp);
  EXPECT_EQ(bar_row(declined), 9);
  EXPECT_EQ(declined.row(20), pad80(std::string(73, ' ') + "[HELP]", 79));

  // A second ESC is no answer: the question is asked again with YES preselected.
  ScenarioResult escaped = run_scenario("ESC RETURN ESC ESC", mtfsimul_main);
  ASSERT_EQ(escaped.status, headless::kStatusScriptUsedUp);
  EXPECT_EQ(escaped.row(20), pad80(" 終了[YES/NO]", 13));
  EXPECT_EQ(escaped.attr(20, 7), kWhiteReverse);
  EXPECT_EQ(run_scenario("ESC RETURN ESC ESC RETURN", mtfsimul_main).status, headless::kStatusProgramEnded);

  // A lower-case "y" is not taken as the answer: the question comes again.
  ScenarioResult again = run_scenario("ESC RETURN \"y\"", mtfsimul_main);
  ASSERT_EQ(again.status, headless::kStatusScriptUsedUp);
  EXPECT_EQ(again.row(20), pad80(" 終了[YES/NO]", 13));
  EXPECT_EQ(run_scenario("ESC RETURN \"y\" RETURN", mtfsimul_main).status, headless::kStatusProgramEnded);
  EXPECT_EQ(run_scenario("ESC RETURN \"Y\"", mtfsimul_main).status, headless::kStatusProgramEnded);
}

// Records what row 20 shows while each tone sounds.
struct ToneWatcher : headless::ScriptHost {
  std::vector<std::string> rows;
  std::vector<int> attrs;
  void tone(machine::Machine& m, int ms) override {
    rows.push_back(screen_row(m, 20));
    attrs.push_back(cell_attr(m, 20, 1));
    ScriptHost::tone(m, ms);
  }
};

TEST(MainMenu, ItemSixAsksForHelpDuringOneTone) {
  ToneWatcher host;
  machine::Machine m(&host);
  load_build_font(m);
  program_state state;
  install_program_state(&state);
  device::install_machine(&m);
  for (int i = 0; i < 5; ++i) host.key(machine::scan::kDown);
  host.key(machine::scan::kReturn, 0x0D);
  int status = 0;
  try {
    mtfsimul_main();
  } catch (const machine::RunEnded& e) {
    status = e.status;
  }
  EXPECT_EQ(status, headless::kStatusScriptUsedUp);
  EXPECT_EQ(host.tones(), std::vector<int>{1500});
  ASSERT_EQ(host.rows.size(), 1u);
  EXPECT_EQ(host.rows[0], pad80("[HELP]キーを押して下さい.", 25));
  EXPECT_EQ(host.attrs[0], kRedPlain);
  // Back in the menu: the hint is gone, the bar is on item 6 again.
  EXPECT_EQ(screen_row(m, 20), pad80(std::string(73, ' ') + "[HELP]", 79));
  EXPECT_EQ(cell_attr(m, 8, 63), kWhiteReverse);
  device::install_machine(nullptr);
  install_program_state(nullptr);
}

}  // namespace

TEST(MainMenu, UsedUpScriptSaysWhereTheProgramWaited) {
  struct Case {
    const char* script;
    const char* where;
  };
  const Case cases[] = {
      {"", "with the bar on \"伝達関数(MTF)設定\" (row 3); message row: \"[HELP]\""},
      {"RETURN", "in the field at row 16, column 78: \"A = [   0.3000]\"; message row: \"[ESC]戻る\""},
      {"DOWN DOWN DOWN DOWN RETURN", "with the bar on \"用紙ｻｲｽﾞ\" (row 3); message row: \"[ESC]戻る\""},
      {"UP RETURN", "at the message row: \"終了[YES/NO]\""},
  };
  for (const Case& c : cases) {
    ScenarioResult r = run_scenario(c.script, mtfsimul_main);
    EXPECT_EQ(r.status, headless::kStatusScriptUsedUp) << c.script;
    EXPECT_EQ(r.error, std::string("script used up while the program waited for a key ") + c.where)
        << c.script;
  }
}
