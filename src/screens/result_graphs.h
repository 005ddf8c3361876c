// The three result graphs: one frame with axes and titles, the curves of the computation state,
// the graph title, legends, the parameter box and the square-wave table or the Coltman labels.
// The same calls draw on the screen and, on a plotter rerun, on paper.
#pragma once

#include <cstdint>
#include <span>

#include "graph/graph_frame.h"
#include "screens/computation_state.h"

namespace screens {

// Frame, frequency axis from..to (1.0 steps over 20 c/mm, 0.2 over 5), magnitude 0 to 1.2,
// the two axis titles; cs is the character size of numbers and titles.
void result_frame(float from, float to, float cs);
// The same on another frame rectangle (page units).
void result_frame(const graph::graph_frame_record& frame, float from, float to, float cs);

// The first n points of x and y as one polyline in the data coordinates of the frame.
void draw_curve(std::span<const double> x, std::span<const double> y, int32_t n, int32_t pen,
                int32_t line_type);

// "  A=" and "  B=" with the values in F9.4, their top right corner at (x, y) in page units.
void parameter_box(double a, double b, float x, float y);

// The drawing sequences of the model (kind 1), square-wave (kind 2) and Coltman (kind 3) graphs.
void draw_model_graph(const computation_state_record& state);
void draw_square_wave_graph(const computation_state_record& state);
void draw_coltman_graph(const computation_state_record& state);

}  // namespace screens
