#include "graph/graph_frame.h"
#include "graph/graphics_layer.h"
#include "graph/stroke_font.h"
#include "graph/text_origins.h"
#include "graph/titles.h"
#include "screens/computation_runs.h"
#include "screens/result_graphs.h"

namespace screens {

using namespace graph;

void draw_square_wave_graph(const computation_state_record& state) {
  const float cs = state.label_char_size;
  const auto& g = graph_frame;
  new_graph();
  result_frame(static_cast<float>(state.freq_low), static_cast<float>(state.freq_high), cs);
  draw_curve(state.curve_freq, state.curve_model, state.curve_points, 1, 1);
  draw_curve(state.curve_freq, state.curve_derived, state.curve_points, 1, 3);
  use_page_units();
  draw_title(cs, 0.0f, kOriginCentreBottom, 1, "SQUARE WAVE RESPONSE", (g.right - g.left) / 2.0f + g.left,
             g.top + 0.5f);
  draw_legend(1, cs, 1, "TRANSFER FUNCTION", g.left + 3.0f, g.top - 1.5f * cs);
  draw_legend(3, cs, 1, "SQUARE WAVE RESPONSE", g.left + 3.0f, g.top - 3.0f * cs);
  set_char_size(2.0f);
  parameter_box(state.param_a, state.param_b, g.right - 3.0f, g.top - 2.0f);
  // The table of the last square-wave run, which a plotter rerun prints unchanged.
  move_to(g.right - 17.0f * 2.0f, g.top - 4.0f * cs);
  set_text_origin(kOriginStartTop);
  for (const std::string& line : square_wave_table_lines) draw_text(line);
}

}  // namespace screens
