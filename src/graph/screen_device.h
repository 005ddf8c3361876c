#pragma once

#include "graph/graphics_device.h"

namespace graph {

// The graph area of the graphics screen (output device 1).
graphics_device& the_screen_device();

}  // namespace graph
