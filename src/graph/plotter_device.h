#pragma once

#include "graph/graphics_device.h"

namespace graph {

// A pen plotter fed with HP-GL command lines: the device of the plotters' rows (graph/output_devices.h).
[[nodiscard]] graphics_device& the_plotter_device();

}  // namespace graph
