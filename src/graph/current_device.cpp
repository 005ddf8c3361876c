#include "graph/graphics_device.h"
#include "graph/graphics_state.h"
#include "graph/plotter_device.h"
#include "graph/screen_device.h"

graphics_device& current_device() {
  int device = graphics_state.output_device;
  return device == 2 || device == 3 ? the_plotter_device() : the_screen_device();
}
