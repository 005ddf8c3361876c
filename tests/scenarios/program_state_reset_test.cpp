// The program's state is one value: a run after reset_program_state, on a freshly installed
// machine, gives what a run from a fresh state gives, to the cell, pixel, printer byte and trace
// line, however much the run before it changed. A record kept outside the program's state would
// carry over from the first run and show here.
#include <gtest/gtest.h>

#include <string>

#include "graph/output_devices.h"
#include "shell/mtfsimul_main.h"
#include "shell/paper_size.h"
#include "shell/program_state.h"
#include "support/layers.h"
#include "support/scenario.h"

namespace {

// Records of every layer changed: paper B3, character size 3.5 and the ESC/P family in the
// settings (left with ESC, so no settings file), the model with A = 0.5 and B = 3, Coltman's
// series with 6 terms, that graph plotted on the parallel plotter, then HELP on item 4.
const std::string kBusyRun =
    "DOWN DOWN DOWN DOWN RETURN RETURN UP RETURN DOWN RETURN HOME \"3.5\" RETURN DOWN RETURN DOWN RETURN ESC "
    "UP UP UP UP RETURN HOME \"0.5\" RETURN HOME \"3\" RETURN "
    "DOWN DOWN RETURN HOME \"6\" RETURN RETURN "
    "DOWN RETURN DOWN DOWN RETURN "
    "HELP";

void expect_same_run(const ScenarioResult& expected, const ScenarioResult& actual) {
  EXPECT_EQ(actual.status, expected.status);
  EXPECT_EQ(actual.error, expected.error);
  EXPECT_EQ(actual.trace, expected.trace);
  EXPECT_EQ(actual.tones(), expected.tones());
  EXPECT_EQ(actual.text(), expected.text());
  EXPECT_EQ(actual.attrs(), expected.attrs());
  EXPECT_TRUE(actual.picture() == expected.picture()) << "the pictures differ";
  EXPECT_TRUE(actual.machine().printer_output == expected.machine().printer_output)
      << "the plotter bytes differ: " << actual.machine().printer_output.size() << " against "
      << expected.machine().printer_output.size();
}

TEST(ProgramStateReset, ARunAfterTheResetIsARunFromAFreshState) {
  const ScenarioResult fresh = run_scenario(kBusyRun, mtfsimul_main);
  ASSERT_EQ(fresh.status, headless::kStatusScriptUsedUp) << fresh.error;
  ASSERT_FALSE(fresh.machine().printer_output.empty());

  shell::program_state used;
  run_scenario_on(used, kBusyRun, mtfsimul_main);
  // What the run left in every layer above the device (the device's part goes back with the
  // next machine).
  EXPECT_EQ(used.shell.print_settings.paper_size, kPaperB3);
  EXPECT_FLOAT_EQ(used.shell.print_settings.char_size_setting, 3.5f);
  EXPECT_EQ(used.shell.print_settings.printer_family, kEscPFamily);
  EXPECT_EQ(used.screens.computation_state.param_a, 0.5);
  EXPECT_EQ(used.screens.computation_state.param_b, 3.0);
  EXPECT_EQ(used.screens.computation_state.term_count, 6);
  EXPECT_EQ(used.screens.computation_state.last_curve_kind, curve_kind::coltman);
  EXPECT_EQ(used.screens.destination_selection, kOutputParallelPlotter);
  EXPECT_EQ(used.ui.help_section, 4);
  EXPECT_EQ(used.graph.graphics_state.output_device, kOutputScreen);
  EXPECT_NE(used.graph.device_extents.plotter_width, graph::device_extents_record{}.plotter_width);

  shell::install_program_state(&used);
  reset_program_state();
  shell::install_program_state(nullptr);
  EXPECT_EQ(used.shell.print_settings.paper_size, kPaperA4);
  EXPECT_EQ(used.screens.computation_state.term_count, 1);
  EXPECT_EQ(used.graph.graphics_state.output_device, kOutputNotSetUp);
  EXPECT_EQ(used.ui.help_section, 0);

  const ScenarioResult again = run_scenario_on(used, kBusyRun, mtfsimul_main);
  expect_same_run(fresh, again);
}

}  // namespace
