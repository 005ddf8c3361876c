#include "ui/number_field_text.h"

#include <algorithm>
#include <cmath>

#include "text/fortran_format.h"
#include "ui/numeric_entry.h"

namespace ui {

using namespace text;

std::string number_field_text(std::string_view format, double value, bool integer, size_t length) {
  // Beyond what a long long holds the integer conversion is undefined; neither fits a field.
  constexpr double kIntegerLimit = 9.0e18;
  std::string text;
  if (!std::isfinite(value) || (integer && std::fabs(value) >= kIntegerLimit)) {
    int32_t width = 0, decimals = 0, kind = 0;
    parse_format(format, width, decimals, kind);
    text.assign(static_cast<size_t>(std::max(width, 1)), '*');
  } else if (integer) {
    text = text::format_integer(format, static_cast<long long>(value));
  } else {
    text = text::format_real(format, value);
    text::add_leading_zero(text);
  }
  text.resize(length, ' ');
  return text;
}

}  // namespace ui
