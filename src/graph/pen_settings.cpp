// Pens, line types and the text settings of the pen state.
#include <cstdlib>

#include "graph/graphics_device.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"

namespace graph {

namespace {

int screen_colour_of_pen(int n) {
  switch (n) {
    case 0:
      return 0;  // black
    case 2:
      return 2;  // red
    case 3:
      return 4;  // green
    case 4:
      return 5;  // cyan
    case 5:
      return 6;  // yellow
    case 6:
      return 1;  // blue
    default:
      return 15;  // white (pen 1 and any other)
  }
}

// Screen line-style index (patterns of the graphics screen) by line type.
int screen_style_of_line_type(int t) {
  switch (t) {
    case 2:
      return 3;  // CCCCh
    case 3:
      return 5;  // FCFCh
    case 4:
      return 7;  // FFE4h
    case 5:
      return 9;  // FF24h
    case 6:
      return 0;  // AAAAh
    default:
      return 10;  // solid: line type 1, the unused 0, and 7 and above
  }
}

}  // namespace

void select_pen(int n) {
  ensure_graphics();
  pen_state.pen_number = n;
  pen_state.screen_colour = screen_colour_of_pen(n);
  pen_state.pen_number = current_device().select_pen(n, pen_state.screen_colour);
}

void set_line_type(int n) {
  ensure_graphics();
  pen_state.line_type = std::abs(n);
  pen_state.screen_line_style = screen_style_of_line_type(pen_state.line_type);
  current_device().line_type(pen_state.line_type, pen_state.screen_line_style);
}

void set_char_size(float size) {
  ensure_graphics();
  pen_state.char_size = size;
}

void set_text_angle(float degrees) {
  ensure_graphics();
  pen_state.text_angle = degrees;
}

void set_text_origin(int code) {
  ensure_graphics();
  pen_state.text_origin = code;
}

}  // namespace graph
