// reset_program_state puts every global record it names back to the value the program starts
// with, whatever a run left there.
#include "shell/program_state.h"

#include <gtest/gtest.h>

#include <string>

#include "device/copy_printer.h"
#include "graph/graph_frame.h"
#include "graph/graphics_state.h"
#include "graph/plotter_port.h"
#include "screens/computation_runs.h"
#include "screens/computation_state.h"
#include "shell/description_viewer.h"
#include "shell/mtfsimul_main.h"
#include "shell/optiwav_main.h"
#include "shell/settings_records.h"
#include "support/layers.h"
#include "ui/help_section.h"

// Dirties at least one field in each global record, calls reset_program_state once, then reads the
// same fields back against literal starting values. Each value set beforehand differs from the
// expected one, so a record the reset skips shows up as a failure. A new global record needs a
// line in both halves to be covered.
TEST(ProgramState, ResetPutsEveryRecordBackToItsStartingValue) {
  set_copy_printer(kEscPFamily);
  // An element other than the first is dirtied, so clearing just the start of the array would not
  // pass.
  square_wave_table_lines[3] = "left over";
  graphics_state.output_device = kOutputParallelPlotter;
  plotter_port.baud_rate = 9600;
  plotter_port.command_line = "PU;";
  graph_frame.left = 1.0f;
  help_section = 5;
  computation_state.param_a = 0.7;
  computation_state.last_curve_kind = curve_kind::coltman;
  print_settings.paper_size = kPaperB4;
  serial_settings.serial_channel = 2;
  settings_menu_positions.paper_menu = 3;
  help_sections.span[2] = 40;
  help_file_path = "/tmp/MTFSIMUL.HLP";
  settings_file_path = "/tmp/MTFSIMUL.DEF";
  optiwav_state.user_a = 0.5;
  optiwav_state.destination = 2;

  reset_program_state();

  // Preset to the value the reset must remove, so the check cannot pass unless get_copy_printer
  // really writes kNecPrFamily.
  dot_printer_family family = kEscPFamily;
  get_copy_printer(family);
  EXPECT_EQ(family, kNecPrFamily);
  EXPECT_EQ(square_wave_table_lines[3], "");
  // The starting state is 0, not set up, which is distinct from the screen's code 1.
  EXPECT_EQ(graphics_state.output_device, kOutputNotSetUp);
  EXPECT_EQ(plotter_port.baud_rate, 2400);
  // The command line starts as a full-length run of blanks, not as an empty string.
  EXPECT_EQ(plotter_port.command_line, std::string(kCommandLineLength, ' '));
  EXPECT_EQ(graph_frame.left, 30.0f);
  EXPECT_EQ(help_section, 0);
  EXPECT_EQ(computation_state.param_a, 0.3);
  EXPECT_EQ(computation_state.last_curve_kind, curve_kind::none);
  EXPECT_EQ(print_settings.paper_size, kPaperA4);
  EXPECT_EQ(serial_settings.serial_channel, 1);
  EXPECT_EQ(settings_menu_positions.paper_menu, 1);
  EXPECT_EQ(help_sections.span[2], 0);
  EXPECT_EQ(help_file_path, "");
  EXPECT_EQ(settings_file_path, "");
  EXPECT_EQ(optiwav_state.user_a, 0.043);
  EXPECT_EQ(optiwav_state.destination, 0);
}
