/*
 * Writes an axis number with no more decimals than needed. number_digits measures the label step
 * and the value from their printed form; draw_number_label takes the larger decimal count, formats
 * the value again, trims it and passes it to draw_text with the clipping open.
 */
#include "graph/number_label.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "graph/graphics_layer.h"
#include "graph/stroke_font.h"
#include "text/fortran_format.h"

namespace graph {

using namespace text;

namespace {
constexpr float kTiny = 0.000001f;
}  // namespace

void number_digits(float value, int& before, int& decimals, int& bad) {
  before = 0;
  decimals = 0;
  bad = 0;
  float magnitude = std::fabs(value);
  if (magnitude > 0.0f && magnitude < kTiny) {
    bad = 1;
    return;
  }
  std::string text = text::format_real("(F16.6)", value);
  size_t last = text.find_last_not_of(' ');
  if (last == std::string::npos || text[last] == '*') {
    bad = 1;
    return;
  }
  text::add_leading_zero(text);
  size_t first = text.find_first_not_of(' ');
  size_t point = text.find('.');
  // For -2.5 the text is -2.500000: 2 characters before the point and 1 decimal. For a whole
  // number the search for a non-zero stops at the point, giving 0 decimals.
  before = static_cast<int>(point - first);
  size_t end = text.find_last_not_of('0');
  decimals = end > point ? static_cast<int>(end - point) : 0;
}

void draw_number_label(float label_step, float value) {
  int before_step = 0, step_decimals = 0, step_bad = 0;
  number_digits(label_step, before_step, step_decimals, step_bad);
  int before = 0, value_decimals = 0, value_bad = 0;
  number_digits(value, before, value_decimals, value_bad);
  clip_off();
  std::string text = "0";
  if (std::fabs(value) >= kTiny) {
    if (step_bad == 1 || value_bad == 1) return;  // the axis closes the clipping when it ends
    // Sharing the step's decimals keeps labels alike: step 0.25 and value 1.5 give 2 decimals,
    // width 6 and the label 1.50.
    int dec = std::max(step_decimals, value_decimals);
    int width = before + dec + 3;
    // Long numbers lose their decimals but keep the width: 12345.25 has width 10 and becomes
    // 12345.
    if (width >= 10) dec = 0;
    std::string format =
        "(F" + text::format_integer("(I2)", width) + "." + text::format_integer("(I2)", dec) + ")";
    text = text::format_real(format, value);
    // A 15-character text as the old code wrote into; a wider field is kept whole, not cut.
    if (text.size() < 15) text.resize(15, ' ');
    text::add_leading_zero(text);
    size_t last = text.find_last_not_of(' ');
    text.resize(last + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    text.erase(0, text.find_first_not_of(' '));
  }
  draw_text(text);
  clip_on();
}

}  // namespace graph
