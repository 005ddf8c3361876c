// The plotter's line: its start values are the settings' defaults, and taking over a line that
// answered changes the five parameters and nothing of the command line being built.
#include "graph/plotter_port.h"

#include <gtest/gtest.h>

#include <string>

#include "graph/graph_state.h"
#include "shell/program_state.h"
#include "support/fresh_run.h"
#include "support/layers.h"

TEST(PlotterPort, StartsOnTheDefaultLine) {
  FreshRun run;
  const serial_line_parameters& line = plotter_port();
  EXPECT_EQ(line, (serial_line_parameters{1, 2400, 8, 1, 0}));
  EXPECT_EQ(plotter_port().command_line, std::string(kCommandLineLength, ' '));
}

TEST(PlotterPort, UsingALineCopiesAllFiveParametersAndKeepsTheCommandLine) {
  FreshRun run;
  write_command_line("PU;");
  const serial_line_parameters answered{3, 75, kSevenDataBits, kTwoStopBits, kParityOdd};
  use_plotter_line(answered);
  EXPECT_EQ(plotter_port().channel, 3);
  EXPECT_EQ(plotter_port().baud_rate, 75);
  EXPECT_EQ(plotter_port().data_bits, 7);
  EXPECT_EQ(plotter_port().stop_bits, 2);
  EXPECT_EQ(plotter_port().parity, 1);
  EXPECT_EQ(plotter_port().command_line, "PU;" + std::string(kCommandLineLength - 3, ' '));
  // A fresh run puts the line back.
  reset_program_state();
  EXPECT_EQ(static_cast<const serial_line_parameters&>(plotter_port()), serial_line_parameters{});
}
