// The named codes keep the numbers the settings file, the records and the description use.
#include <gtest/gtest.h>

#include <cstdint>

#include "device/copy_printer.h"
#include "device/text_screen.h"
#include "graph/graph_state.h"
#include "graph/graphics_state.h"
#include "graph/output_devices.h"
#include "shell/optiwav_main.h"
#include "shell/paper_size.h"
#include "shell/settings_file.h"
#include "shell/settings_records.h"
#include "shell/shell_state.h"
#include "support/fresh_run.h"
#include "support/layers.h"

namespace {

// The enumerators convert to int32_t in the table, so renumbering or reordering one of these enums
// fails here before a stored 1 or 2 changes its meaning.
TEST(NamedCodes, KeepTheirNumbers) {
  struct Code {
    int32_t named, number;
  };
  const Code codes[] = {
      {kOutputNotSetUp, 0},
      {kOutputScreen, 1},
      {kOutputSerialPlotter, 2},
      {kOutputParallelPlotter, 3},
      {kTextToScreen, 1},
      {kTextToPrinter, 2},
      {kNecPrFamily, 0},
      {kEscPFamily, 1},
      {kPaperA4, 1},
      {kPaperA3, 2},
      {kPaperB5, 3},
      {kPaperB4, 4},
      {kPaperB3, 5},
  };
  for (const Code& c : codes) EXPECT_EQ(c.named, c.number);
}

TEST(NamedCodes, OnlyThePlottersSendCommandLines) {
  struct Case {
    graph_output_device device;
    // In each row lines is true exactly when serial or printer_job is, and line_check goes with
    // serial: the parallel plotter gets command lines, but as a printer job with no check before
    // opening.
    bool lines, serial, printer_job, line_check;
  };
  const Case cases[] = {
      {kOutputNotSetUp, false, false, false, false},
      {kOutputScreen, false, false, false, false},
      {kOutputSerialPlotter, true, true, false, true},
      {kOutputParallelPlotter, true, false, true, false},
      {static_cast<graph_output_device>(4), false, false, false, false},  // no row: as not set up
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sends_command_lines(c.device), c.lines) << c.device;
    EXPECT_EQ(sends_to_serial_line(c.device), c.serial) << c.device;
    EXPECT_EQ(is_printer_job(c.device), c.printer_job) << c.device;
    EXPECT_EQ(checks_line_before_opening(c.device), c.line_check) << c.device;
    // Addresses are compared because the choice of device object is what counts; a code without
    // command lines, 4 included, must draw through the screen device.
    graphics_device& drawn_by = c.lines ? the_plotter_device() : the_screen_device();
    EXPECT_EQ(&drawing_device(c.device), &drawn_by) << c.device;
  }
}

TEST(NamedCodes, PaperSizesAreOneToFive) {
  // Runs past both ends of the range, so -1, 0, 6 and 7 must be refused as well as 1 to 5
  // accepted.
  for (int32_t code = -1; code <= 7; ++code) EXPECT_EQ(is_paper_size(code), code >= 1 && code <= 5) << code;
  // Code 0 is no paper size, yet it must still give a usable factor: 1, which leaves lengths
  // unchanged.
  EXPECT_FLOAT_EQ(paper_scale(static_cast<paper_size_code>(0)), 1.0f);
  EXPECT_FLOAT_EQ(paper_scale(kPaperB5), 0.866667f);
}

TEST(NamedCodes, OptiwavDrawsOnTheB5Area) {
  FreshRun run;
  // The area is read back through device_extents(), so it has to be set first.
  set_plotter_area(kPaperB5);
  EXPECT_EQ(device_extents().plotter_width, kOptiwavPlotterWidth);
  EXPECT_EQ(device_extents().plotter_height, kOptiwavPlotterHeight);
}

TEST(NamedCodes, TheSettingsFileWritesTheNumbers) {
  FreshRun run;  // the line of the settings at its starting values
  // Only the first three lines come from the arguments; the other five are the serial line's
  // channel, rate, data bits, stop bits and parity. Each value is right-aligned in five columns
  // and ends in CR LF, so 2.5f becomes " 2.50".
  EXPECT_EQ(settings_file_text(kPaperB4, 2.5f, kEscPFamily),
            "    4\r\n 2.50\r\n    1\r\n    1\r\n 2400\r\n    8\r\n    1\r\n    0\r\n");
  // A value the file held that is no paper size or family goes back as it came.
  EXPECT_EQ(settings_file_text(static_cast<paper_size_code>(9), 2.5f, static_cast<dot_printer_family>(-3)),
            "    9\r\n 2.50\r\n   -3\r\n    1\r\n 2400\r\n    8\r\n    1\r\n    0\r\n");
}

}  // namespace
