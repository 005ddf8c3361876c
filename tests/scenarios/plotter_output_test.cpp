// Main-menu item 4 through the whole program: the destination dialog first, then the graph of
// the last completed computation, or the message that there is none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/graph_state.h"
#include "graph/graphics_state.h"
#include "graph/output_devices.h"
#include "screens/computation_state.h"
#include "screens/screens_state.h"
#include "shell/mtfsimul_main.h"
#include "support/golden_files.h"
#include "support/layers.h"
#include "support/scenario.h"
#include "support/screen_rows.h"

namespace {

constexpr int kRedPlain = 0x41;  // colour 2, visible
constexpr const char* kItem4 = "DOWN DOWN DOWN RETURN";
const std::string kStartLines = "IN VS10 SP1 LT;\rIW     0     0 10000  7200;\r";
const std::string kPenAway = "SP     0;\r";

}  // namespace

TEST(PlotterOutput, RightAfterStartUpNothingIsPlotted) {
  // To the screen, and to the parallel port, which gets the start of a plot and the pen put away.
  struct Case {
    const char* destination;
    std::string stream;
  };
  const Case cases[] = {{"RETURN", ""}, {"DOWN DOWN RETURN", kStartLines + kPenAway}};
  for (const Case& c : cases) {
    ScenarioResult r = run_scenario(std::string(kItem4) + " " + c.destination, mtfsimul_main);
    ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
    ASSERT_EQ(r.heard().size(), 1u) << c.destination;
    EXPECT_EQ(r.heard()[0].ms, 1500);
    EXPECT_EQ(r.heard()[0].row, "曲線未プロットです" + std::string(62, ' '));
    for (int column = 1; column <= 18; ++column) EXPECT_EQ(r.heard()[0].attr(column), kRedPlain) << column;
    EXPECT_EQ(r.machine().printer_output, c.stream) << c.destination;
    // Back in the menu with the output on the screen.
    EXPECT_EQ(r.row(20), help_row());
    EXPECT_EQ(graphics_state().output_device, kOutputScreen);
  }
}

TEST(PlotterOutput, EscapeLeavesWithoutAPlotAndTheDialogKeepsItsPosition) {
  ScenarioResult left = run_scenario("RETURN RETURN RETURN " + std::string(kItem4) + " ESC", mtfsimul_main);
  ASSERT_EQ(left.status, headless::kStatusScriptUsedUp) << left.error;
  EXPECT_TRUE(left.tones().empty());
  EXPECT_TRUE(left.machine().printer_output.empty());
  EXPECT_EQ(left.row(20), help_row());

  // The dialog reopens on the destination chosen last, and on the first item after an ESC.
  ScenarioResult again =
      run_scenario("RETURN RETURN RETURN DOWN DOWN DOWN RETURN DOWN DOWN RETURN RETURN", mtfsimul_main);
  ASSERT_EQ(again.status, headless::kStatusScriptUsedUp) << again.error;
  EXPECT_EQ(bar_row(again, 15, 17), 17);
  EXPECT_EQ(again.row(20).find("[ESC]戻る"), 0u);
  ScenarioResult after_esc =
      run_scenario("RETURN RETURN RETURN DOWN DOWN DOWN RETURN DOWN DOWN ESC RETURN", mtfsimul_main);
  ASSERT_EQ(after_esc.status, headless::kStatusScriptUsedUp) << after_esc.error;
  EXPECT_EQ(bar_row(after_esc, 15, 17), 15);
}

TEST(PlotterOutput, AfterAColtmanRunAndACancelledModelScreenTheColtmanGraphIsPlotted) {
  // The golden plot of a 4-term Coltman graph (A4, character size 2.5), made by the Coltman
  // screen followed at once by item 4; the cancelled model screen in between has set the range
  // to 0-20 c/mm and must not change the plot.
  ScenarioResult r = run_scenario("DOWN DOWN RETURN HOME \"4\" RETURN RETURN UP UP RETURN ESC " +
                                      std::string(kItem4) + " DOWN DOWN RETURN",
                                  mtfsimul_main);
  ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
  EXPECT_TRUE(r.tones().empty());
  EXPECT_EQ(computation_state().freq_high, 20.0);  // what the cancelled model screen left
  const std::string golden = read_bytes(golden_path("plot_coltman_a4_cs2.5.hpgl"));
  ASSERT_FALSE(golden.empty());
  EXPECT_TRUE(r.machine().printer_output == golden) << "the plot is not the Coltman graph over 0 to 5 c/mm";
}
