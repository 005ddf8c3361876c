#include <cmath>
#include <cstdlib>

#include "ui/number_field_text.h"
#include "ui/numeric_entry.h"

void validate_number(std::string& text, int32_t kind, std::string_view format, double& value,
                     int32_t& error) {
  error = 0;
  const int32_t magnitude = std::abs(kind);
  const int32_t filter = magnitude >= 10 ? magnitude - 10 : magnitude;
  if (filter == 5) return;  // a text field holds no number

  value = parse_number(text);
  if (value == kUnreadableNumber) {
    error = 1;
    return;
  }
  check_number_range(value, filter, error);
  if (error != 0) return;

  const bool integer = filter == 1;
  text = number_field_text(format, integer ? std::trunc(value) : value, integer, text.size());
  if (text.find('*') != std::string::npos) error = 1;
}
