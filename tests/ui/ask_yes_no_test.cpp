#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/sjis.h"
#include "device/text_screen.h"
#include "graph/graphics_state.h"
#include "machine/machine.h"
#include "support/fresh_run.h"
#include "support/layers.h"
#include "ui/key_values.h"
#include "ui/prompts.h"
#include "ui_test_support.h"

namespace {

namespace scan = machine::scan;

// One scripted step: a special key (scan) or typed text.
struct Step {
  uint8_t scan = 0;
  std::string typed;
};
Step key(uint8_t s) {
  return Step{s, ""};
}
Step text(std::string t) {
  return Step{0, std::move(t)};
}

struct AnswerCase {
  const char* name;
  int32_t preset;
  std::vector<Step> steps;
  int32_t answer;
};

class AskYesNo : public testing::TestWithParam<AnswerCase> {};

TEST_P(AskYesNo, Answers) {
  FreshRun run;
  ensure_graphics();
  for (const Step& s : GetParam().steps) {
    if (s.typed.empty()) {
      press(run, s.scan);
    } else {
      run.host.type(s.typed);
    }
  }
  int32_t answer = GetParam().preset;
  ask_yes_no(10, 20, answer);
  EXPECT_EQ(answer, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AskYesNo,
    testing::Values(
        AnswerCase{"ReturnOnYes", kAnswerYes, {key(scan::kReturn)}, 89},
        AnswerCase{"ReturnOnPresetNo", kAnswerNo, {key(scan::kReturn)}, 78},
        AnswerCase{"AnyOtherPresetIsYes", 0, {key(scan::kReturn)}, 89},
        AnswerCase{"EscMovesToNo", kAnswerYes, {key(scan::kEsc), key(scan::kReturn)}, 78},
        AnswerCase{"SecondEscLeaves", kAnswerYes, {key(scan::kEsc), key(scan::kEsc)}, keys::kEsc},
        AnswerCase{"EscOnNoLeaves", kAnswerNo, {key(scan::kEsc)}, keys::kEsc},
        AnswerCase{"TypedLetterOnItsWord", kAnswerYes, {text("y")}, 121},
        AnswerCase{"CapitalYOnYes", kAnswerYes, {text("Y")}, 89},
        AnswerCase{"NSelectsThenConfirms", kAnswerYes, {text("n"), text("n")}, 110},
        AnswerCase{"LettersSwitchBack", kAnswerYes, {text("N"), text("Y"), text("Y")}, 89},
        AnswerCase{"LowerNOnPresetNo", kAnswerNo, {text("n")}, 110},
        AnswerCase{"LeftSwitches", kAnswerYes, {key(scan::kLeft), key(scan::kReturn)}, 78},
        AnswerCase{"TabSwitches", kAnswerYes, {key(scan::kTab), key(scan::kReturn)}, 78},
        AnswerCase{"RightTwice", kAnswerYes, {key(scan::kRight), key(scan::kRight), key(scan::kReturn)}, 89},
        AnswerCase{"OtherKeysWait",
                   kAnswerYes,
                   {text("x5"), key(scan::kDown), key(scan::kCopy), key(scan::kF1), key(scan::kReturn)},
                   89},
        // 楽 is 8Ah 79h in Shift-JIS: its second byte is not a typed "y".
        AnswerCase{"KanjiIsNoLetter", kAnswerYes, {text("楽"), key(scan::kReturn)}, 89}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST(AskYesNoScreen, SelectedWordIsReverseWhite) {
  FreshRun run;
  ensure_graphics();
  int32_t answer = kAnswerNo;
  EXPECT_TRUE(run_until_script_ends([&] { ask_yes_no(10, 20, answer); }));
  EXPECT_EQ(cells(run.machine, 10, 20, 8), "[YES/NO]");
  EXPECT_TRUE(row_attr_is(run.machine, 10, 21, 23, kWhite));
  EXPECT_TRUE(row_attr_is(run.machine, 10, 25, 26, kWhiteReverse));
  EXPECT_EQ(cell_attr(run.machine, 10, 24), kWhite);
  EXPECT_FALSE(run.machine.cursor_visible);

  press(run, scan::kLeft);
  EXPECT_TRUE(run_until_script_ends([&] { ask_yes_no(10, 20, answer); }));
  EXPECT_TRUE(row_attr_is(run.machine, 10, 21, 23, kWhiteReverse));
  EXPECT_TRUE(row_attr_is(run.machine, 10, 25, 26, kWhite));
}

class ConfirmExit : public testing::Test {
 protected:
  FreshRun run;
  void SetUp() override { ensure_graphics(); }
};

TEST_F(ConfirmExit, ReturnOnYesLeavesAndClosesTheScreen) {
  press(run, scan::kReturn);
  int32_t result = -1;
  confirm_exit(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(run.machine.text.rows, 25);
  EXPECT_TRUE(run.machine.cursor_visible);
}

TEST_F(ConfirmExit, NoStays) {
  press(run, scan::kRight);
  press(run, scan::kReturn);
  int32_t result = -1;
  confirm_exit(result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(run.machine.text.rows, 20);
  EXPECT_EQ(cells(run.machine, 20, 1, 80), std::string(80, ' '));
}

TEST_F(ConfirmExit, AsksOnRowTwenty) {
  EXPECT_TRUE(run_until_script_ends([&] {
    int32_t result = -1;
    confirm_exit(result);
  }));
  EXPECT_EQ(cells(run.machine, 20, 1, 14), " 終了[YES/NO] ");
  EXPECT_TRUE(row_attr_is(run.machine, 20, 7, 9, kWhiteReverse));
}

TEST_F(ConfirmExit, TypedLowerCaseOrEscAsksAgain) {
  run.host.type("y");  // 121: not taken
  press(run, scan::kEsc);
  press(run, scan::kEsc);  // ESC on NO: asked again, YES preselected again
  run.host.type("Y");
  int32_t result = -1;
  confirm_exit(result);
  EXPECT_EQ(result, 0);
}

TEST_F(ConfirmExit, CapitalNOnNoStays) {
  run.host.type("NN");
  int32_t result = -1;
  confirm_exit(result);
  EXPECT_EQ(result, 1);
}

}  // namespace
