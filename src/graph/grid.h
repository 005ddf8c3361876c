// Grid lines behind or over a graph.
#pragma once

// mode 0: a screen-only grid in blue from edge to edge (nothing on a plotter); other modes: dashed
// lines on both devices, leaving out the lines on the frame edges. On a logarithmic axis the
// lines stand at log10 of the values.
void draw_grid(float x_min, float x_max, float x_gap, float y_min, float y_max, float y_gap, bool x_log,
               bool y_log, int mode);
// The screen grid over the whole frame_area (page units) or user_window (user window).
void draw_background_grid(float x_gap, float y_gap);
