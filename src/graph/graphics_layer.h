// The drawing operations of the graphics layer. Callers draw in page units (the drawing area
// is 100 units high) or in a user window mapped onto frame_area; each primitive goes to the
// current output device only: pixel operations on the screen, one command line on a plotter.
// Every operation except to_device and draw_text sets the layer up on first use.
#pragma once

#include "graph/output_devices.h"

namespace graph {

// Starts a fresh picture on device; on a layer not yet set up it only sets it up (on the screen).
void open_output(graph_output_device device);

void move_to(float x, float y);
void draw_to(float x, float y);
// Relative steps; on the screen an axis-parallel step keeps the pixel pen's column or line
// so that chains of tick marks do not drift by rounding.
void move_by(float dx, float dy);
void draw_by(float dx, float dy);
// Plotter: "PU;" without a position. Both devices: pen_down := 0.
void pen_up();

void select_pen(int n);
// |n| is the line type (1 solid, 2-6 dashed or dotted).
void set_line_type(int n);
void set_char_size(float size);
void set_text_angle(float degrees);
void set_text_origin(int code);  // kOrigin... (graph/text_origins.h)

void use_page_units();
void use_user_units();
// frame_area := the rectangle (page units); clip_rect from it; clipping on.
void set_frame_area(float x_min, float x_max, float y_min, float y_max);
// Maps the data range onto frame_area and switches to the user window. A reversed range
// mirrors the axis.
void set_user_window(float x_lo, float x_hi, float y_lo, float y_hi);
void clip_off();
void clip_on();

// Screen only: clears the graph area and its text rows, resets frame_area.
void new_graph();
// Screen only: clears the right-hand panel on both graphics pages and its text rows.
void clear_side_panel();

// Device coordinates of a point in the current coordinate mode (NINT: halves away from zero).
void to_device(float x, float y, int& ix, int& iy);
// NINT of a REAL, halves away from zero; INT, truncation towards zero. Both stay inside int
// (NaN gives 0) so that no conversion is undefined.
[[nodiscard]] int nint(float value);
[[nodiscard]] int truncate_to_int(float value);

}  // namespace graph
