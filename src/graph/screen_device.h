#pragma once

#include "graph/graphics_device.h"

namespace graph {

// The graph area of the graphics screen: the device of the screen's rows (graph/output_devices.h).
[[nodiscard]] graphics_device& the_screen_device();

}  // namespace graph
