// The output device the layer draws on.
#include "graph/graphics_device.h"

#include "graph/graph_state.h"
#include "graph/graphics_state.h"
#include "graph/output_devices.h"

namespace graph {

graphics_device& current_device() {
  return drawing_device(graphics_state().output_device);
}

}  // namespace graph
