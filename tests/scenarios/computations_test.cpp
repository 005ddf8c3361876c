// Main-menu items 1 to 3 through the whole program: the keys a user presses, the graphs drawn,
// the tones, and what the computation state keeps for the plotter output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/coltman.h"
#include "core/square_wave.h"
#include "screens/computation_runs.h"
#include "screens/computation_state.h"
#include "screens/screens_state.h"
#include "shell/mtfsimul_main.h"
#include "support/layers.h"
#include "support/scenario.h"
#include "support/screen_rows.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// Screen pixel of a page-unit point of the graph area, as picture() indexes it (top line first).
int picture_index(float x, float y) {
  // The graph is scaled at 3.4 dots per page unit, and adding 0.5 before the cast rounds to the
  // nearest dot for coordinates that are not negative. For x = 30, 102.5 truncates to 102 and px
  // is 103.
  const int px = 1 + static_cast<int>(x * 3.4f + 0.5f);
  const int py = 39 + static_cast<int>(y * 3.4f + 0.5f);
  return (399 - py) * 640 + px;
}

}  // namespace

TEST(Computations, ModelItemReturnReturnDrawsTheDefaultTransferFunction) {
  // The first RETURN opens the model item; the other two accept the values offered for the two
  // parameters, checked below as 0.3 and 2.0.
  ScenarioResult r = run_scenario("RETURN RETURN RETURN", mtfsimul_main);
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  EXPECT_EQ(computation_state().last_curve_kind, curve_kind::model);
  EXPECT_EQ(computation_state().param_a, 0.3);
  EXPECT_EQ(computation_state().param_b, 2.0);
  EXPECT_EQ(computation_state().freq_high, 20.0);
  EXPECT_EQ(computation_state().curve_model[0], 1.0);
  EXPECT_EQ(computation_state().label_char_size, 2.5f);
  EXPECT_TRUE(r.tones().empty());
  // The menu is back: message row and the rows of the entry box are clear again.
  EXPECT_EQ(r.row(20), help_row());
  EXPECT_EQ(r.row(16).substr(61), std::string(19, ' '));
  const auto pic = r.picture();
  EXPECT_EQ(pic[picture_index(30.0f, 13.0f + 77.0f / 1.2f)], kWhite);  // the curve starts at 1.0
}

TEST(Computations, EscapeOnTheModelScreenKeepsTheKindOfTheLastGraph) {
  // Item 2 draws its graph first, then UP returns to item 1, where ESC leaves before anything is
  // computed.
  ScenarioResult r = run_scenario("DOWN RETURN UP RETURN ESC", mtfsimul_main);
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  EXPECT_EQ(computation_state().last_curve_kind, curve_kind::square_wave);
  EXPECT_EQ(computation_state().freq_high, 20.0);
  // A new run starts from fresh computation state, so the checks on the first run have to come
  // before this call.
  ScenarioResult first = run_scenario("RETURN ESC", mtfsimul_main);
  EXPECT_EQ(computation_state().last_curve_kind, curve_kind::none);
  EXPECT_EQ(computation_state().curve_model[0], 0.0);
}

TEST(Computations, SquareWaveItemDrawsBothCurvesAndTheTable) {
  ScenarioResult r = run_scenario("DOWN RETURN", mtfsimul_main);
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  EXPECT_EQ(computation_state().last_curve_kind, curve_kind::square_wave);
  const std::vector<std::string> magnitudes{"1.000", "1.000", "0.996", "0.956", "0.864", "0.742",
                                            "0.612", "0.387", "0.230", "0.132", "0.041", "0.013"};
  // The first three lines of the table are passed over; the magnitude takes five characters from
  // offset 8 of each line after them.
  for (size_t k = 0; k < magnitudes.size(); ++k)
    EXPECT_EQ(square_wave_table_lines()[k + 3].substr(8, 5), magnitudes[k]);
  EXPECT_EQ(r.row(20), help_row());
}

TEST(Computations, ColtmanItemWithTwentyFiveTermsNormalised) {
  ScenarioResult r = run_scenario("DOWN DOWN RETURN HOME \"25\" RETURN RETURN", mtfsimul_main);
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  EXPECT_EQ(computation_state().last_curve_kind, curve_kind::coltman);
  EXPECT_EQ(computation_state().term_count, 25);
  EXPECT_EQ(computation_state().freq_high, 5.0);
  // The curve has 150 points, so index 149 is the last and must land on freq_high, give or take
  // floating-point rounding.
  EXPECT_DOUBLE_EQ(computation_state().curve_freq[149], 5.0);
  std::string terms, error;
  // The labels are rebuilt here from the stored curves, so this checks the state and the
  // formatting, not the text drawn on the screen.
  coltman_labels(computation_state().term_count,
                 core::max_error(computation_state().curve_derived, computation_state().curve_model, 150),
                 terms, error);
  EXPECT_EQ(terms, " 25 TERMS");
  EXPECT_EQ(error, " MAX ERROR=0.0159");
  EXPECT_TRUE(r.tones().empty());
}

TEST(Computations, TermCountTwentySixSoundsTheErrorToneAndEscapeLeavesTheKind) {
  // 26 is one above the accepted maximum. The entry stays open after the tone, so ESC is needed to
  // get back to the menu, and term_count keeps its 1.
  ScenarioResult r = run_scenario("DOWN DOWN RETURN HOME \"26\" RETURN ESC", mtfsimul_main);
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  EXPECT_EQ(r.tones(), std::vector<int>{1500});
  EXPECT_EQ(computation_state().last_curve_kind, curve_kind::none);
  EXPECT_EQ(computation_state().term_count, 1);
  EXPECT_EQ(r.row(20), help_row());
}

TEST(Computations, SquareWaveUsesTheParametersTheModelScreenAccepted) {
  ScenarioResult r = run_scenario("RETURN HOME \"0.5\" RETURN RETURN DOWN RETURN", mtfsimul_main);
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  EXPECT_EQ(computation_state().param_a, 0.5);
  EXPECT_EQ(computation_state().last_curve_kind, curve_kind::square_wave);
  // Exact equality holds only if the screen passed the accepted 0.5 and the default 2.0 to the
  // same function at this point's stored frequency.
  EXPECT_EQ(computation_state().curve_derived[40],
            core::square_wave_response(0.5, 2.0, computation_state().curve_freq[40]));
}
