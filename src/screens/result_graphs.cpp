/*
 * Draws from the stored curves without recomputing them, so a rerun repeats the earlier result. A
 * graph starts with a new page, the frame and the curves in data coordinates; title, legends and
 * parameter box follow in page units, measured from the frame's edges. Pen position, character
 * size and text origin are shared drawing state that carries over from one call to the next, so
 * the order of the calls matters.
 */
#include "screens/result_graphs.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/coltman.h"
#include "graph/axes.h"
#include "graph/curve.h"
#include "graph/graph_frame.h"
#include "graph/graph_state.h"
#include "graph/graphics_layer.h"
#include "graph/stroke_font.h"
#include "graph/text_origins.h"
#include "graph/titles.h"
#include "screens/computation_runs.h"
#include "screens/screens_state.h"
#include "text/fortran_format.h"

namespace screens {

using namespace graph;

void result_frame(float from, float to, float cs) {
  result_frame(graph_frame(), from, to, cs);
}

void result_frame(const graph_frame_record& frame, float from, float to, float cs) {
  static constexpr const char* kFrequencyTitle = "SPATIAL FREQUENCY[C/mm]";
  static constexpr const char* kMagnitudeTitle = "MAGNITUDE";
  const float range = to - from;
  // Truncation keeps a fractional range from giving an uneven step: 0 to 20 gives 20 / 20 = 1.0, 0
  // to 5 gives 5 / 25 = 0.2. A range of exactly 10 takes the second branch, 10 / 25 = 0.4.
  const float x_step = range > 10.0f ? std::trunc(range) / 20.0f : std::trunc(range) / 25.0f;
  select_pen(1);
  set_frame_area(frame.left, frame.right, frame.bottom, frame.top);
  draw_frame_axes(from, to, x_step, 5, 0.0f, 1.2f, 0.1f, 2, cs, kFrameOverScreenGrid);
  draw_x_title(-2.2f * cs, kFrequencyTitle);
  draw_y_title(-3.8f * cs, kMagnitudeTitle);
}

void draw_curve(std::span<const double> x, std::span<const double> y, int32_t n, int32_t pen,
                int32_t line_type) {
  select_pen(pen);
  set_line_type(line_type);
  // The shortest of x, y and n decides, so callers may pass whole arrays with a smaller n. A
  // negative n is raised to 0 before the cast and draws no points.
  const size_t count = std::min({x.size(), y.size(), static_cast<size_t>(std::max(n, int32_t{0}))});
  for (size_t i = 0; i < count; ++i)
    plot_point(static_cast<float>(x[i]), static_cast<float>(y[i]), kPointThenLower);
  // Raised here so that the next curve does not start with a line from the end of this one.
  pen_up();
}

void parameter_box(double a, double b, float x, float y) {
  std::string a_text = text::format_real("(F9.4)", a);
  std::string b_text = text::format_real("(F9.4)", b);
  text::add_leading_zero(a_text);
  text::add_leading_zero(b_text);
  // Curves leave data coordinates in force, while x and y are given in page units.
  use_page_units();
  set_text_angle(0.0f);
  set_text_origin(kOriginEndTop);
  move_to(x, y);
  draw_text("  A=" + a_text);
  // No move_to between the lines: the text position carries on from A to B, and what a caller
  // draws next continues below B with the same origin.
  draw_text("  B=" + b_text);
}

namespace {

constexpr int32_t kGraphPen = 1;         // white on the screen, pen 1 on a plotter
constexpr int32_t kModelLineType = 1;    // solid
constexpr int32_t kDerivedLineType = 3;  // the square-wave response or the reconstruction

// A new graph of the state's range: frame and axes, the model curve and, when asked, the derived one.
void frame_and_curves(const computation_state_record& state, bool with_derived) {
  new_graph();
  result_frame(static_cast<float>(state.freq_low), static_cast<float>(state.freq_high),
               state.label_char_size);
  // Whole arrays go in; draw_curve stops at curve_points.
  draw_curve(state.curve_freq, state.curve_model, state.curve_points, kGraphPen, kModelLineType);
  if (with_derived)
    draw_curve(state.curve_freq, state.curve_derived, state.curve_points, kGraphPen, kDerivedLineType);
}

// The graph's title, centred half a unit above the frame, in page units.
void graph_title(float cs, std::string_view title) {
  const auto& g = graph_frame();
  use_page_units();
  draw_title(cs, 0.0f, kOriginCentreBottom, kGraphPen, title, (g.right - g.left) / 2.0f + g.left,
             g.top + 0.5f);
}

}  // namespace

void draw_model_graph(const computation_state_record& state) {
  const float cs = state.label_char_size;
  const auto& g = graph_frame();
  frame_and_curves(state, false);
  graph_title(cs, "TRANSFER FUNCTION");
  set_char_size(2.0f);
  parameter_box(state.param_a, state.param_b, g.right - 3.0f, g.top - 2.0f);
}

// With a character size of 2.5 the legends stand 3.75 and 7.5 units below the top of the frame and
// the table starts at 10, so all three move together when the size changes.
void draw_square_wave_graph(const computation_state_record& state) {
  const float cs = state.label_char_size;
  const auto& g = graph_frame();
  frame_and_curves(state, true);
  graph_title(cs, "SQUARE WAVE RESPONSE");
  draw_legend(kModelLineType, cs, kGraphPen, "TRANSFER FUNCTION", g.left + 3.0f, g.top - 1.5f * cs);
  draw_legend(kDerivedLineType, cs, kGraphPen, "SQUARE WAVE RESPONSE", g.left + 3.0f, g.top - 3.0f * cs);
  set_char_size(2.0f);
  parameter_box(state.param_a, state.param_b, g.right - 3.0f, g.top - 2.0f);
  // The table of the last square-wave run, which a plotter rerun prints unchanged.
  move_to(g.right - 17.0f * 2.0f, g.top - 4.0f * cs);
  // parameter_box leaves the origin at the end of the text, so it is set back after that call;
  // otherwise the table lines would run left from their starting point.
  set_text_origin(kOriginStartTop);
  for (const std::string& line : square_wave_table_lines()) draw_text(line);
}

// The error is the largest difference between reconstruction and model over the points in use,
// taken anew at each drawing.
void draw_coltman_graph(const computation_state_record& state) {
  const float cs = state.label_char_size;
  const auto& g = graph_frame();
  frame_and_curves(state, true);
  // From the arrays, so a plotter rerun shows the numbers of the screen.
  const double error = core::max_error(used_part(state.curve_derived, state.curve_points),
                                       used_part(state.curve_model, state.curve_points), state.curve_points);
  std::string terms_label, error_label;
  coltman_labels(state.term_count, error, terms_label, error_label);
  graph_title(cs, "TRANSFER FUNCTION");
  draw_legend(kModelLineType, cs, kGraphPen, "ORIGINAL", g.left + 5.0f, g.bottom + 4.0f * cs);
  draw_legend(kDerivedLineType, cs, kGraphPen, "COLTMAN'S eq.", g.left + 5.0f, g.bottom + 2.5f * cs);
  set_char_size(2.0f);
  parameter_box(state.param_a, state.param_b, g.right - 3.0f, g.top - 2.0f);
  // A blank line at the small size parts B from the labels, which continue the parameter box's
  // column without a move_to of their own.
  draw_text(" ");
  set_char_size(cs);
  draw_text(terms_label);
  draw_text(error_label);
}

}  // namespace screens
