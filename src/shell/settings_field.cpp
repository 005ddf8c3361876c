#include "shell/settings_field.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr int kImpliedDecimals = 2;

// The field's characters without blanks (a short line counts as padded with blanks).
std::string field_without_blanks(std::string_view line) {
  std::string field;
  for (char c : line.substr(0, kSettingsFieldWidth))
    if (c != ' ') field += c;
  return field;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

bool read_integer_field(std::string_view line, int32_t& value) {
  const std::string field = field_without_blanks(line);
  size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  int32_t number = 0;  // five columns hold at most 99999
  for (; i < field.size(); ++i) {
    if (!is_digit(field[i])) return false;
    number = number * 10 + (field[i] - '0');
  }
  // A lone sign is read as 0, like an all-blank field.
  value = negative ? -number : number;
  return true;
}

bool read_real_field(std::string_view line, float& value) {
  const std::string field = field_without_blanks(line);
  size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  double mantissa = 0.0;
  int digits = 0;
  int fraction_digits = 0;
  bool point = false;
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (is_digit(c)) {
      mantissa = mantissa * 10.0 + (c - '0');
      ++digits;
      if (point) ++fraction_digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!point) fraction_digits = kImpliedDecimals;
  // An exponent: E or D with an optional sign, or a sign alone ("1.5+2").
  int exponent = 0;
  if (i < field.size()) {
    if (digits == 0) return false;
    char c = field[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      ++i;
      if (i >= field.size()) return false;
      c = field[i];
    }
    bool exponent_negative = false;
    if (c == '+' || c == '-') {
      exponent_negative = c == '-';
      ++i;
    }
    if (i >= field.size()) return false;
    for (; i < field.size(); ++i) {
      if (!is_digit(field[i])) return false;
      exponent = exponent * 10 + (field[i] - '0');
    }
    if (exponent_negative) exponent = -exponent;
  } else if (digits == 0 && point) {
    return false;  // a point alone is no number
  }
  const double number = mantissa * std::pow(10.0, exponent - fraction_digits);
  // A value beyond single precision is a read error, never an infinity in the settings.
  if (!std::isfinite(number) || number > std::numeric_limits<float>::max()) return false;
  value = static_cast<float>(negative ? -number : number);
  return true;
}
