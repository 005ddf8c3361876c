#include <cmath>
#include <cstdlib>

#include "ui/field_editor.h"
#include "ui/number_field_text.h"
#include "ui/numeric_entry.h"

namespace ui {

void validate_number(std::string& text, int32_t kind, std::string_view format, double& value,
                     int32_t& error) {
  error = 0;
  const int32_t filter = field_filter(kind);
  if (filter == kFieldText) return;  // a text field holds no number

  value = parse_number(text);
  if (value == kUnreadableNumber) {
    error = 1;
    return;
  }
  check_number_range(value, filter, error);
  if (error != 0) return;

  const bool integer = filter == kFieldInteger;
  text = number_field_text(format, integer ? std::trunc(value) : value, integer, text.size());
  if (text.find('*') != std::string::npos) error = 1;
}

}  // namespace ui
