// Pen moves and lines from the current position.
#include "graph/graphics_device.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"

namespace graph {

namespace {

// The pen goes to device point (ix, iy), drawing or not; the layer records which.
void step_to(int ix, int iy, bool draw) {
  if (draw)
    current_device().line(ix, iy);
  else
    current_device().move(ix, iy);
  pen_state.pen_down = draw ? 1 : 0;
}

void absolute_step(float x, float y, bool draw) {
  ensure_graphics();
  plot_window.current_x = x;
  plot_window.current_y = y;
  int ix = 0, iy = 0;
  to_device(x, y, ix, iy);
  step_to(ix, iy, draw);
}

// The target of a relative step in device units, without rounding drift on the screen.
void relative_target(float dx, float dy, int& ix, int& iy) {
  plot_window.current_x += dx;
  plot_window.current_y += dy;
  to_device(plot_window.current_x, plot_window.current_y, ix, iy);
  current_device().hold_unmoved_axis(dx == 0.0f, dy == 0.0f, ix, iy);
}

void relative_step(float dx, float dy, bool draw) {
  ensure_graphics();
  int ix = 0, iy = 0;
  relative_target(dx, dy, ix, iy);
  step_to(ix, iy, draw);
}

}  // namespace

void move_to(float x, float y) {
  absolute_step(x, y, false);
}
void draw_to(float x, float y) {
  absolute_step(x, y, true);
}
void move_by(float dx, float dy) {
  relative_step(dx, dy, false);
}
void draw_by(float dx, float dy) {
  relative_step(dx, dy, true);
}

void pen_up() {
  ensure_graphics();
  current_device().lift_pen();
  pen_state.pen_down = 0;
}

}  // namespace graph
