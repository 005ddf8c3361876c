/*
 * Writes A and B as two right-aligned lines from the given point. The character size is the
 * caller's, while the page units, text angle and text origin set here stay in force afterwards.
 */
#include <string>

#include "text/fortran_format.h"
#include "graph/graphics_layer.h"
#include "graph/stroke_font.h"
#include "graph/text_origins.h"
#include "screens/result_graphs.h"

namespace screens {

using namespace text;
using namespace graph;

void parameter_box(double a, double b, float x, float y) {
  std::string a_text = text::format_real("(F9.4)", a);
  std::string b_text = text::format_real("(F9.4)", b);
  text::add_leading_zero(a_text);
  text::add_leading_zero(b_text);
  use_page_units();
  set_text_angle(0.0f);
  set_text_origin(kOriginEndTop);
  move_to(x, y);
  draw_text("  A=" + a_text);
  draw_text("  B=" + b_text);
}

}  // namespace screens
