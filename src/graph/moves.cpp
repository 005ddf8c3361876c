// Pen moves and lines from the current position.
#include "graph/graphics_device.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"

void move_to(float x, float y) {
  ensure_graphics();
  plot_window.current_x = x;
  plot_window.current_y = y;
  int ix = 0, iy = 0;
  to_device(x, y, ix, iy);
  current_device().move(ix, iy);
  pen_state.pen_down = 0;
}

void draw_to(float x, float y) {
  ensure_graphics();
  plot_window.current_x = x;
  plot_window.current_y = y;
  int ix = 0, iy = 0;
  to_device(x, y, ix, iy);
  current_device().line(ix, iy);
  pen_state.pen_down = 1;
}

namespace {

// The target of a relative step in device units, without rounding drift on the screen.
void relative_target(float dx, float dy, int& ix, int& iy) {
  plot_window.current_x += dx;
  plot_window.current_y += dy;
  to_device(plot_window.current_x, plot_window.current_y, ix, iy);
  current_device().hold_unmoved_axis(dx == 0.0f, dy == 0.0f, ix, iy);
}

}  // namespace

void move_by(float dx, float dy) {
  ensure_graphics();
  int ix = 0, iy = 0;
  relative_target(dx, dy, ix, iy);
  current_device().move(ix, iy);
  pen_state.pen_down = 0;
}

void draw_by(float dx, float dy) {
  ensure_graphics();
  int ix = 0, iy = 0;
  relative_target(dx, dy, ix, iy);
  current_device().line(ix, iy);
  pen_state.pen_down = 1;
}

void pen_up() {
  ensure_graphics();
  current_device().lift_pen();
  pen_state.pen_down = 0;
}
