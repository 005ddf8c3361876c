/*
 * Draws the model curve with its title and its A and B. The frame comes first because it sets the
 * area and axes the curve is plotted in; title and parameters are then placed relative to the
 * frame's edges in page units.
 */
#include "graph/graph_frame.h"
#include "graph/graphics_layer.h"
#include "graph/text_origins.h"
#include "graph/titles.h"
#include "screens/result_graphs.h"

namespace screens {

using namespace graph;

void draw_model_graph(const computation_state_record& state) {
  const float cs = state.label_char_size;
  const auto& g = graph_frame;
  new_graph();
  result_frame(static_cast<float>(state.freq_low), static_cast<float>(state.freq_high), cs);
  draw_curve(state.curve_freq, state.curve_model, state.curve_points, 1, 1);
  use_page_units();
  draw_title(cs, 0.0f, kOriginCentreBottom, 1, "TRANSFER FUNCTION", (g.right - g.left) / 2.0f + g.left,
             g.top + 0.5f);
  // The parameters have a fixed size of 2.0, whatever the state's label size.
  set_char_size(2.0f);
  parameter_box(state.param_a, state.param_b, g.right - 3.0f, g.top - 2.0f);
}

}  // namespace screens
