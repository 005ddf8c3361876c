// Grid lines behind or over a graph.
#pragma once

namespace graph {

// draw_grid's modes.
inline constexpr int kScreenGrid = 0;  // screen only, in blue from edge to edge (nothing on a plotter)
inline constexpr int kDashedGrid =
    1;  // (any other value) dashed lines on both devices, none on the frame edges

// Grid lines by mode (kScreenGrid or kDashedGrid). On a logarithmic axis the lines stand at log10
// of the values.
void draw_grid(float x_min, float x_max, float x_gap, float y_min, float y_max, float y_gap, bool x_log,
               bool y_log, int mode);
// The screen grid over the whole frame_area (page units) or user_window (user window).
void draw_background_grid(float x_gap, float y_gap);

}  // namespace graph
