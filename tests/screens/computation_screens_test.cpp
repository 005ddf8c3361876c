/*
 * Runs the model, square-wave and Coltman screens against a scripted keyboard and checks the text
 * left on the screen, the tones, the returned key and the curves in the shared computation state.
 * Keys are queued before a screen is called, because the call returns only when its dialog is
 * finished. Callbacks queued between keys look at the screen at that point of the dialog, which is
 * how messages that are later overwritten get checked. The curve arrays start with a marker value,
 * so a test can tell a curve that was not computed from one that came out as zero.
 */
#include "screens/computation_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/coltman.h"
#include "core/mtf_model.h"
#include "core/square_wave.h"
#include "graph/graphics_state.h"
#include "screens/computation_runs.h"
#include "screens/computation_state.h"
#include "screens/screen_test_support.h"
#include "screens/screens_state.h"
#include "support/layers.h"
#include "ui/key_values.h"

namespace {

constexpr double kUntouched = -7.0;  // a value no computation writes

// A run with the state as the main program leaves it before calling a screen.
struct ScreenRun : ::testing::Test {
  FreshRun run;
  computation_state_record& s = computation_state();
  void SetUp() override {
    // The main program's top row has set the screen up before any screen runs.
    ensure_graphics();
    core::init_coltman_multipliers(s.coltman_multipliers);
    prepare(20.0);
    s.curve_freq.fill(kUntouched);
    s.curve_model.fill(kUntouched);
    s.curve_derived.fill(kUntouched);
  }
  // Sets the range and the values a screen expects, but leaves the curve arrays alone. The Coltman
  // tests can therefore call it again with 5.0 and still find the marker values.
  void prepare(double high) {
    s.freq_low = 0.0;
    s.freq_high = high;
    s.curve_points = 150;
    s.plot_rerun = 0;
    s.label_char_size = 2.5f;
  }
  // Only queues the keys; nothing reads them until a screen runs. An unknown name throws in press.
  void keys(const std::vector<std::string>& names) {
    for (const auto& n : names) press(run, n);
  }
  void type(const std::string& text) { run.host.type(text); }
  std::string row(int r) const { return screen_row(run.machine, r); }
  std::string blank_row() const { return std::string(80, ' '); }
  // Row 20 while the system waits for the next key.
  void capture_row20(std::string& into, int& attr) {
    // The callback keeps references, so the caller's variables must live until the screen has run.
    // Rows count from 1 in screen_row but from 0 in attr_at, so 20 and 19 are the same row.
    run.host.command([&into, &attr](machine::Machine& m) {
      into = screen_row(m, 20);
      attr = m.text.attr_at(19, 0) & 0xFF;
    });
  }
};

// The caller gives the width in screen cells because the byte length is no measure of it: 計算中 is
// nine bytes in UTF-8 but fills six cells, leaving 74 blanks.
std::string padded(const std::string& utf8, int cells_used) {
  return utf8 + std::string(80 - cells_used, ' ');
}

}  // namespace

TEST_F(ScreenRun, ModelScreenReturnReturnComputesTheModelCurveOnly) {
  // The first RETURN confirms A, the second confirms B and starts the computation.
  keys({"RETURN", "RETURN"});
  EXPECT_EQ(model_screen(s), keys::kReturn);
  EXPECT_EQ(cells(run.machine, 16, 63, 15), " A = [   0.3000");
  EXPECT_EQ(cells(run.machine, 17, 63, 15), " B = [   2.0000");
  EXPECT_EQ(row(20), padded("計算中", 6));
  EXPECT_EQ(run.machine.text.attr_at(19, 0) & 0xFF, attr_of(6));
  EXPECT_EQ(s.curve_model[0], 1.0);
  EXPECT_DOUBLE_EQ(s.curve_freq[149], 20.0);
  EXPECT_EQ(s.curve_model[20], core::mtf_model(0.3, 2.0, s.curve_freq[20]));
  // The model screen must leave the derived curve alone, so the marker is still in every element.
  for (double v : s.curve_derived) EXPECT_EQ(v, kUntouched);
  EXPECT_TRUE(run.host.tones().empty());
}

TEST_F(ScreenRun, ModelScreenShowsTheEscapeHintWhileWaiting) {
  std::string shown;
  int attr = 0;
  // Queued ahead of ESC, so the hint is read while the screen waits for that key.
  capture_row20(shown, attr);
  keys({"ESC"});
  EXPECT_EQ(model_screen(s), keys::kEsc);
  EXPECT_EQ(shown, padded("[ESC]戻る", 9));
  EXPECT_EQ(attr, attr_of(7));
}

TEST_F(ScreenRun, EscapeOnAComputesNothingAndKeepsTheValue) {
  keys({"HOME"});
  type("1.5");
  // ESC comes before any RETURN, so the typed 1.5 is dropped and the field shows the stored 0.3000
  // again.
  keys({"ESC"});
  EXPECT_EQ(model_screen(s), keys::kEsc);
  EXPECT_EQ(s.param_a, 0.3);
  EXPECT_EQ(cells(run.machine, 16, 63, 15), " A = [   0.3000");
  EXPECT_EQ(row(20), blank_row());
  for (double v : s.curve_model) EXPECT_EQ(v, kUntouched);
  for (double v : s.curve_freq) EXPECT_EQ(v, kUntouched);
}

TEST_F(ScreenRun, EscapeOnBKeepsTheConfirmedA) {
  keys({"HOME"});
  type("0.5");
  // RETURN stores A at once. ESC on B does not take that back, but it does prevent the
  // computation.
  keys({"RETURN", "ESC"});
  EXPECT_EQ(model_screen(s), keys::kEsc);
  EXPECT_EQ(s.param_a, 0.5);
  for (double v : s.curve_model) EXPECT_EQ(v, kUntouched);
}

TEST_F(ScreenRun, ArrowOnBReturnsToA) {
  keys({"HOME"});
  type("0.5");
  // From B both UP and DOWN lead back to A, so A takes 0.5, 0.7 and 0.9 in turn before B is
  // confirmed with 3. Only the last A may reach the curve.
  keys({"RETURN", "UP", "HOME"});
  type("0.7");
  keys({"RETURN", "DOWN", "HOME"});
  type("0.9");
  keys({"RETURN", "HOME"});
  type("3");
  keys({"RETURN"});
  EXPECT_EQ(model_screen(s), keys::kReturn);
  EXPECT_EQ(s.param_a, 0.9);
  EXPECT_EQ(s.param_b, 3.0);
  EXPECT_EQ(s.curve_model[10], core::mtf_model(0.9, 3.0, s.curve_freq[10]));
}

TEST_F(ScreenRun, NegativeBIsRefusedWithAMessageAndTheOldValueKept) {
  std::string message;
  int attr = 0;
  keys({"RETURN", "HOME"});
  type("-1");
  keys({"RETURN"});
  // Its place after the refused RETURN matters: the message stands only until the dialog goes on,
  // and by the end row 20 shows the progress text. The RETURN after it confirms the restored 2.0.
  capture_row20(message, attr);
  keys({"RETURN"});
  EXPECT_EQ(model_screen(s), keys::kReturn);
  EXPECT_EQ(message, padded("数値が小さすぎます(最小0)．", 27));
  EXPECT_EQ(attr, attr_of(2));
  EXPECT_EQ(run.host.tones(), std::vector<int>{1500});
  EXPECT_EQ(s.param_b, 2.0);
  EXPECT_EQ(cells(run.machine, 17, 63, 15), " B = [   2.0000");
  EXPECT_EQ(s.curve_model[0], 1.0);
  EXPECT_EQ(row(20), padded("計算中", 6));
}

TEST_F(ScreenRun, NegativeAGivesTheCurveOfItsMagnitude) {
  keys({"HOME"});
  type("-.3");
  keys({"RETURN", "RETURN"});
  EXPECT_EQ(model_screen(s), keys::kReturn);
  EXPECT_EQ(cells(run.machine, 16, 63, 15), " A = [  -0.3000");
  // The sign stays in the stored value and in the field, yet the curve equals the one for +0.3
  // exactly.
  for (int i = 0; i < 150; ++i) EXPECT_EQ(s.curve_model[i], core::mtf_model(0.3, 2.0, s.curve_freq[i]));
}

TEST_F(ScreenRun, SquareWaveScreenComputesWithoutDialog) {
  // Set directly in the state, since this screen asks for nothing and no keys are queued.
  s.param_a = 0.5;
  square_wave_screen(s);
  EXPECT_EQ(row(20), padded("計算中", 6));
  EXPECT_EQ(s.curve_derived[0], 1.0);
  EXPECT_EQ(s.curve_derived[30], core::square_wave_response(0.5, 2.0, s.curve_freq[30]));
  // Checks just the first eight characters, the frequency column; the rest is taken from the line
  // itself, so the magnitude is left open.
  EXPECT_EQ(square_wave_table_lines()[5], "  1.0   " + square_wave_table_lines()[5].substr(8));
  EXPECT_EQ(square_wave_table_lines()[1], " FREQ.   MAG. ");
}

TEST_F(ScreenRun, ColtmanScreenTwentyFiveTermsNormalised) {
  prepare(5.0);
  std::string question;
  int attr = 0;
  keys({"HOME"});
  type("25");
  keys({"RETURN"});
  // Runs between the RETURN that ends the term count and the one that answers, when the question
  // is on the screen.
  run.host.command([&question](machine::Machine& m) { question = cells(m, 17, 63, 17); });
  keys({"RETURN"});
  EXPECT_EQ(coltman_screen(s), keys::kReturn);
  (void)attr;
  EXPECT_EQ(question, " 正規化  [YES/NO]");
  EXPECT_EQ(cells(run.machine, 15, 63, 16), "換算式の項数 [25");
  EXPECT_EQ(row(20), padded("計算中", 6));
  EXPECT_EQ(s.term_count, 25);
  EXPECT_DOUBLE_EQ(s.curve_freq[149], 5.0);
  EXPECT_EQ(s.curve_derived[0], 1.0);
  EXPECT_NEAR(core::max_error(s.curve_derived, s.curve_model, 150), 0.01588, 5e-6);
  EXPECT_TRUE(run.host.tones().empty());
}

TEST_F(ScreenRun, ColtmanAnswersDecideTheNormalisation) {
  struct Case {
    std::vector<std::string> keys;  // after the term count
    const char* typed;
    double error;
  };
  // The error tells which way the answer went: for one term it is 0.15298 normalised and 0.21467
  // plain.
  const Case cases[] = {
      {{"RETURN"}, "", 0.15298},  // YES preset
      {{}, "nn", 0.21467},        // n selects NO, n again confirms it
      {{}, "y", 0.15298},         // y confirms the preset YES
      {{"RIGHT", "RETURN"}, "", 0.21467},
  };
  prepare(5.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    s.term_count = 1;
    // Confirms the term count of 1. Each case must queue exactly the keys its dialog uses up, as
    // the next case would read any left over.
    keys({"RETURN"});
    keys(c.keys);
    if (*c.typed) type(c.typed);
    EXPECT_EQ(coltman_screen(s), keys::kReturn);
    EXPECT_NEAR(core::max_error(s.curve_derived, s.curve_model, 150), c.error, 5e-6);
  }
}

TEST_F(ScreenRun, TermCountAboveTwentyFiveIsRefusedAndEditedAgain) {
  prepare(5.0);
  std::string message;
  int attr = 0;
  keys({"HOME"});
  type("26");
  keys({"RETURN"});
  capture_row20(message, attr);
  keys({"HOME"});
  // After the refusal the same field is open again. The -3 is accepted and stored as 3, and the
  // second RETURN takes the preset YES.
  type("-3");
  keys({"RETURN", "RETURN"});
  EXPECT_EQ(coltman_screen(s), keys::kReturn);
  EXPECT_EQ(message, padded("数値が大きすぎます(最大25)．", 28));
  EXPECT_EQ(attr, attr_of(2));
  EXPECT_EQ(run.host.tones(), std::vector<int>{1500});
  EXPECT_EQ(s.term_count, 3);
}

TEST_F(ScreenRun, RefusedTermCountIsNotKeptAfterEscape) {
  prepare(5.0);
  std::string field;
  keys({"HOME"});
  type("26");
  keys({"RETURN"});
  // Columns 77 and 78 hold the two digits of the count. After the refusal they show the old 1
  // again, not the typed 26.
  run.host.command([&field](machine::Machine& m) { field = cells(m, 15, 77, 2); });
  keys({"ESC"});
  EXPECT_EQ(coltman_screen(s), keys::kEsc);
  EXPECT_EQ(field, " 1");
  EXPECT_EQ(s.term_count, 1);
}

TEST_F(ScreenRun, TermCountEntryRefusesTwentySixEitherWay) {
  for (int32_t start : {26, -26}) {
    SCOPED_TRACE(start);
    // A local count, so the entry is tested apart from the state and without the normalisation
    // question.
    int32_t n = start;
    keys({"HOME"});
    type("4");
    keys({"RETURN"});
    // The untouched field cannot show +-26 in two places; the check runs on what RETURN stores.
    EXPECT_EQ(term_count_entry(n), keys::kReturn);
    EXPECT_EQ(n, 4);
  }
}

TEST_F(ScreenRun, NoTermsWithNormalisationShowsTheUnnormalisedResult) {
  prepare(5.0);
  keys({"HOME"});
  type("0");
  // The second RETURN answers YES, but a curve of zeros has nothing to be scaled by, so it stays
  // zero and the error is the model's 1 at frequency 0.
  keys({"RETURN", "RETURN"});
  EXPECT_EQ(coltman_screen(s), keys::kReturn);
  EXPECT_EQ(s.term_count, 0);
  for (double v : s.curve_derived) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(core::max_error(s.curve_derived, s.curve_model, 150), 1.0);
}

TEST_F(ScreenRun, EscapeAtTheQuestionGoesBackToTheTermCount) {
  prepare(5.0);
  std::string label;
  keys({"RETURN", "ESC", "ESC"});  // ESC moves YES to NO, ESC on NO leaves the question
  // Queued after the second ESC, so it sees the dialog back at the term count, with the count of 1
  // kept. The last ESC then leaves the screen before anything is computed.
  run.host.command([&label](machine::Machine& m) { label = cells(m, 15, 63, 16); });
  keys({"ESC"});
  EXPECT_EQ(coltman_screen(s), keys::kEsc);
  EXPECT_EQ(label, "換算式の項数 [ 1");
  for (double v : s.curve_derived) EXPECT_EQ(v, kUntouched);
  for (double v : s.curve_model) EXPECT_EQ(v, kUntouched);
}

TEST_F(ScreenRun, PlotRerunDrawsWithoutDialogOrComputation) {
  // With this flag set the screens draw from the arrays as they are, here still full of markers,
  // and return 0 instead of a key value.
  s.plot_rerun = 1;
  // No keys are queued: a dialog would end the run.
  EXPECT_FALSE(run_until_script_ends([&] { EXPECT_EQ(model_screen(s), 0); }));
  EXPECT_FALSE(run_until_script_ends([&] { square_wave_screen(s); }));
  EXPECT_FALSE(run_until_script_ends([&] { EXPECT_EQ(coltman_screen(s), 0); }));
  for (double v : s.curve_model) EXPECT_EQ(v, kUntouched);
}
