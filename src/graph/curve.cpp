// Sampled points of a curve, one pen code each.
#include "graph/curve.h"

#include "graph/graph_state.h"
#include "graph/graphics_device.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"

namespace graph {

void plot_point(float x, float y, int code) {
  ensure_graphics();
  plot_window().current_x = x;
  plot_window().current_y = y;
  int ix = 0, iy = 0;
  to_device(x, y, ix, iy);
  if (code == kPointThenLowerToo) code = kPointThenLower;
  graphics_device& device = current_device();
  bool draw = code == kLineToPoint || (code != kMoveToPoint && pen_state().pen_down == 1);
  if (draw) {
    device.line(ix, iy);
  } else {
    device.move(ix, iy);
  }
  switch (code) {
    case kLineToPoint:
      pen_state().pen_down = 1;
      break;
    case kMoveToPoint:
      pen_state().pen_down = 0;
      break;
    case kPointThenLift:
      device.lift_pen();
      pen_state().pen_down = 0;
      break;
    default:
      device.lower_pen();
      pen_state().pen_down = 1;
      break;
  }
}

}  // namespace graph
