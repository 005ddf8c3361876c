#pragma once

#include "graph/graphics_device.h"

namespace graph {

// A pen plotter fed with HP-GL command lines (output devices 2 and 3).
graphics_device& the_plotter_device();

}  // namespace graph
