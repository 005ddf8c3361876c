// The output device the layer draws on.
#include "graph/graphics_device.h"

#include "graph/graph_state.h"
#include "graph/graphics_state.h"
#include "graph/output_devices.h"
#include "graph/plotter_device.h"
#include "graph/screen_device.h"

namespace graph {

graphics_device& current_device() {
  return is_plotter(graphics_state().output_device) ? the_plotter_device() : the_screen_device();
}

}  // namespace graph
