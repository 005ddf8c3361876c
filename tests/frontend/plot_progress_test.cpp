// What the window's title and the page show while a plot goes out: the port and the bytes of the
// plot sent so far, counted from the graphics layer opening the plotter to the output going back
// to the screen; and the pointer rule of the mouse.
#include "machine/plot_progress.h"

#include <gtest/gtest.h>

#include <string>

#include "device/serial_port.h"
#include "frontend/live/pointer_motion.h"
#include "frontend/live/status_title.h"
#include "graph/graphics_layer.h"
#include "graph/output_devices.h"
#include "graph/plotter_port.h"
#include "support/fresh_run.h"
#include "support/layers.h"
#include "support/plotter_standin.h"

namespace {

using live::plot_progress_text;

// "IN VS10 SP1 LT;" and the input window, as the plotter device starts every plot: the bytes a
// plot has sent once it is open.
size_t bytes_of_start_lines() {
  std::string lines;
  set_plot_line_sink([&lines](const std::string& line) { lines += line + "\r"; });
  open_output(kOutputParallelPlotter);
  open_output(kOutputScreen);
  set_plot_line_sink(nullptr);
  return lines.size();
}

TEST(PlotProgress, PrinterPortPlotCountsItsJobFromOpeningThePlotterToTheScreen) {
  FreshRun run;
  machine::Machine& m = run.machine;
  open_output(kOutputScreen);
  const size_t start = bytes_of_start_lines();
  ASSERT_GT(start, 0u);
  EXPECT_EQ(plot_progress_text(m), "");
  open_output(kOutputParallelPlotter);
  EXPECT_TRUE(m.plot_progress.active);
  EXPECT_EQ(plot_progress_text(m), "plot on the printer port: " + std::to_string(start) + " bytes sent");
  send_plot_line("PU 100,200;");
  EXPECT_EQ(machine::plot_bytes_sent(m), start + 12);
  open_output(kOutputScreen);
  EXPECT_FALSE(m.plot_progress.active);
  EXPECT_EQ(plot_progress_text(m), "");
  EXPECT_EQ(machine::plot_bytes_sent(m), 0u);
}

TEST(PlotProgress, SerialPlotCountsOnlyThePlotsBytesOnItsChannel) {
  PlotterStandIn plotter;
  ASSERT_TRUE(plotter.started());
  FreshRun run;
  machine::Machine& m = run.machine;
  m.serial_setup.devices[1] = plotter.slave_path();
  open_output(kOutputScreen);
  const size_t start = bytes_of_start_lines();
  // The line check before the plot is not part of it.
  int32_t status = -1;
  serial_open({2, 9600, kEightDataBits, kOneStopBit, kParityNone}, 100, status);
  ASSERT_EQ(status, kSerialLineUsable);
  serial_send_line(2, "IN;");
  use_plotter_line({2, 9600, kEightDataBits, kOneStopBit, kParityNone});
  open_output(kOutputSerialPlotter);
  EXPECT_EQ(plot_progress_text(m), "plot on RS-232C channel 2: " + std::to_string(start) + " bytes sent");
  send_plot_line("PD 1,1;");
  EXPECT_EQ(machine::plot_bytes_sent(m), start + 8);
  EXPECT_TRUE(plotter.wait_for_bytes(4 + start + 8, 5000));
  open_output(kOutputScreen);
  EXPECT_EQ(plot_progress_text(m), "");
}

TEST(StatusTitle, ThePlotsProgressElseTheLastNoticeBeforeTheTitleAtMostFourTimesASecond) {
  FreshRun run;
  machine::Machine& m = run.machine;
  open_output(kOutputScreen);
  live::StatusTitle title("MTFSIMUL  [Esc=ESC ...]");
  std::string shown;
  EXPECT_EQ(title.line(m), "MTFSIMUL  [Esc=ESC ...]");
  EXPECT_TRUE(title.due(m, 0, shown));
  EXPECT_EQ(shown, "MTFSIMUL  [Esc=ESC ...]");
  EXPECT_FALSE(title.due(m, 1, shown));

  open_output(kOutputParallelPlotter);
  const std::string first = plot_progress_text(m) + "  |  MTFSIMUL  [Esc=ESC ...]";
  EXPECT_TRUE(title.due(m, 2, shown));  // a plot beginning shows at once
  EXPECT_EQ(shown, first);
  send_plot_line("PU 1,1;");
  EXPECT_FALSE(title.due(m, 2 + live::kTitleEveryMs - 1, shown));  // the count alone waits
  EXPECT_EQ(shown, first);
  EXPECT_TRUE(title.due(m, 2 + live::kTitleEveryMs, shown));
  EXPECT_EQ(shown, plot_progress_text(m) + "  |  MTFSIMUL  [Esc=ESC ...]");

  title.set_notice("plot saved as mtfsimul-20261223T150000.000Z.hpgl");
  EXPECT_EQ(title.line(m), plot_progress_text(m) + "  |  MTFSIMUL  [Esc=ESC ...]");  // the plot first
  open_output(kOutputScreen);
  EXPECT_TRUE(title.due(m, 3 + live::kTitleEveryMs, shown));  // its end shows at once
  EXPECT_EQ(shown, "plot saved as mtfsimul-20261223T150000.000Z.hpgl  |  MTFSIMUL  [Esc=ESC ...]");
}

TEST(PointerMotion, OnlyMotionBetweenTwoPositionsOnThePictureCounts) {
  struct Step {
    const char* what;
    bool forget;  // a window event before the position
    int x, y;
    int dx, dy;
  };
  const Step steps[] = {
      {"first position", false, 320, 200, 0, 0},
      {"moved up 12", false, 320, 188, 0, -12},
      {"moved right and down", false, 330, 190, 10, 2},
      {"window moved 100 dots under a still pointer", true, 230, 90, 0, 0},
      {"then moved down 12", false, 230, 102, 0, 12},
      {"window resized: the same pointer lands elsewhere", true, 115, 51, 0, 0},
      {"left the picture", false, -3, 51, 0, 0},
      {"back at the edge", false, 0, 51, 0, 0},
      {"along the edge", false, 0, 60, 0, 9},
      {"below the picture (the letterbox)", false, 0, 400, 0, 0},
      {"back on it", false, 639, 399, 0, 0},
      {"up again", false, 639, 380, 0, -19},
  };
  live::PointerMotion pointer;
  for (const Step& s : steps) {
    if (s.forget) pointer.forget();
    EXPECT_EQ(pointer.moved_to(s.x, s.y), std::make_pair(s.dx, s.dy)) << s.what;
  }
}

}  // namespace
