#include <string>

#include "graph/graph_frame.h"
#include "graph/graphics_layer.h"
#include "graph/stroke_font.h"
#include "graph/text_origins.h"
#include "graph/titles.h"
#include "core/coltman.h"
#include "screens/computation_runs.h"
#include "screens/result_graphs.h"

namespace screens {

using namespace core;
using namespace graph;

void draw_coltman_graph(const computation_state_record& state) {
  const float cs = state.label_char_size;
  const auto& g = graph_frame;
  new_graph();
  result_frame(static_cast<float>(state.freq_low), static_cast<float>(state.freq_high), cs);
  draw_curve(state.curve_freq, state.curve_model, state.curve_points, 1, 1);
  draw_curve(state.curve_freq, state.curve_derived, state.curve_points, 1, 3);
  // From the arrays, so a plotter rerun shows the numbers of the screen.
  const double error = core::max_error(used_part(state.curve_derived, state.curve_points),
                                       used_part(state.curve_model, state.curve_points), state.curve_points);
  std::string terms_label, error_label;
  coltman_labels(state.term_count, error, terms_label, error_label);
  use_page_units();
  draw_title(cs, 0.0f, kOriginCentreBottom, 1, "TRANSFER FUNCTION", (g.right - g.left) / 2.0f + g.left,
             g.top + 0.5f);
  draw_legend(1, cs, 1, "ORIGINAL", g.left + 5.0f, g.bottom + 4.0f * cs);
  draw_legend(3, cs, 1, "COLTMAN'S eq.", g.left + 5.0f, g.bottom + 2.5f * cs);
  set_char_size(2.0f);
  parameter_box(state.param_a, state.param_b, g.right - 3.0f, g.top - 2.0f);
  draw_text(" ");
  set_char_size(cs);
  draw_text(terms_label);
  draw_text(error_label);
}

}  // namespace screens
