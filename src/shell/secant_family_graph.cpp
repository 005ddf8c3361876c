#include "shell/secant_family_graph.h"

#include "core/mtf_model.h"
#include "graph/graphics_layer.h"
#include "graph/stroke_font.h"
#include "graph/text_origins.h"
#include "graph/titles.h"
#include "screens/computation_state.h"
#include "screens/result_graphs.h"
#include "screens/screens_state.h"

namespace shell {

using namespace core;
using namespace graph;
using namespace screens;

namespace {

constexpr int kPen = 1;
constexpr int kSolid = 1;
constexpr int kDashed = 3;
constexpr float kLabelSize = 2.2f;
constexpr float kLabelMagnitude = 0.25f;

void draw_model_curve(double a, double b, int line_type) {
  auto& cs = computation_state();
  for (int32_t i = 0; i < kCurveCapacity; ++i) cs.curve_model[i] = core::mtf_model(a, b, cs.curve_freq[i]);
  draw_curve(cs.curve_freq, cs.curve_model, kCurveCapacity, kPen, line_type);
}

}  // namespace

void draw_secant_family_graph(const optiwav_state_record& state) {
  const float left = state.frame.left, right = state.frame.right, top = state.frame.top;
  const float size = state.char_size;
  result_frame(state.frame, state.axis_from, state.axis_to, size);
  for (double b : state.family_b) draw_model_curve(state.family_a, b, kSolid);

  // Two-line labels in data coordinates; the slowest-falling curve (B = 1.0) is the right one.
  struct Label {
    float frequency;
    const char* b_text;
  };
  set_char_size(kLabelSize);
  set_text_angle(0.0f);
  for (const Label& label : {Label{13.0f, "B=1.0"}, Label{8.0f, "B=2.0"}, Label{3.0f, "B=4.0"}}) {
    move_to(label.frequency, kLabelMagnitude);
    draw_text("A=0.2");
    draw_text(label.b_text);
  }

  draw_model_curve(state.user_a, state.user_b, kDashed);

  use_page_units();
  draw_title(size, 0.0f, kOriginCentreBottom, kPen, "HYPERBOLIC SECANT FUNCTION CURVES",
             (right - left) / 2.0f + left, top + 0.5f);
  parameter_box(state.user_a, state.user_b, right - size * 3.0f, top - 2.0f);
  // The legend sample of the dashed curve, left of the parameter box.
  set_line_type(kDashed);
  move_to(right - size * 19.0f, top - size - 2.0f);
  draw_to(right - size * 15.0f, top - size - 2.0f);
}

}  // namespace shell
