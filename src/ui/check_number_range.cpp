#include <cmath>

#include "ui/field_editor.h"
#include "ui/numeric_entry.h"

namespace ui {

void check_number_range(double value, int32_t kind, int32_t& error) {
  error = 0;
  if (!std::isfinite(value)) {
    error = 1;
    return;
  }
  if (kind == kFieldText || value == 0.0) return;
  const double magnitude = std::fabs(value);
  if (kind == kFieldInteger) {
    if (magnitude >= 9999999990.0 || magnitude < 9.99999999E-09) error = 1;
  } else if (magnitude >= 9.99999999E+99 || magnitude < 9.99999999E-99) {
    error = 1;
  }
}

}  // namespace ui
