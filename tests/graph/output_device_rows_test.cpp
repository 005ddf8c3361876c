// Each row of the device table decides who draws and where the lines go: one stroke lights the
// graph area's pixels only on the screen, goes out as command lines on the printer port for the
// parallel plotter and down plotter_port's RS-232C channel for the serial one, and reaches
// nothing else.
#include <gtest/gtest.h>

#include <string>

#include "device/graph_area_geometry.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "graph/output_devices.h"
#include "support/fresh_run.h"
#include "support/layers.h"
#include "support/plotter_standin.h"

namespace {

// The plotter's start lines, then the stroke from the origin to (10, 10) page units.
const std::string kPlotterStroke =
    "IN VS10 SP1 LT;\rIW     0     0 10000  7200;\rPU     0     0;\rPD   720   720;\r";

TEST(OutputDeviceRows, EachDeviceDrawsThroughItsOwnDeviceOntoItsOwnPort) {
  struct Case {
    graph_output_device device;
    int graph_pixels;  // lit in the graph area
    std::string printer_bytes, serial_bytes;
  };
  const Case cases[] = {
      {kOutputScreen, 35, "", ""},  // pixel (1, 39) up the diagonal to (35, 73)
      {kOutputParallelPlotter, 0, kPlotterStroke, ""},
      {kOutputSerialPlotter, 0, "", kPlotterStroke},
  };
  for (const Case& c : cases) {
    FreshRun run;
    PlotterStandIn plotter;
    ASSERT_TRUE(plotter.started());
    run.machine.serial_setup.devices[0] = plotter.slave_path();  // plotter_port's channel 1
    ensure_graphics();
    open_output(c.device);
    move_to(0.0f, 0.0f);
    draw_to(10.0f, 10.0f);
    open_output(kOutputScreen);

    EXPECT_EQ(count_pixels(run.machine, 15, kGraphLeftX, kGraphRightX, kGraphBottomY, kGraphTopY),
              c.graph_pixels)
        << c.device;
    if (c.graph_pixels > 0) {
      EXPECT_EQ(pixel_at(run.machine, 1, 39), 15);
      EXPECT_EQ(pixel_at(run.machine, 35, 73), 15);
    }
    EXPECT_EQ(run.machine.printer_output, c.printer_bytes) << c.device;
    if (!c.serial_bytes.empty()) {
      EXPECT_TRUE(plotter.wait_for_bytes(c.serial_bytes.size(), 5000)) << plotter.received().size();
    }
    EXPECT_EQ(plotter.received(), c.serial_bytes) << c.device;
  }
}

}  // namespace
