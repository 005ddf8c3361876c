#include "shell/settings_field.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "text/fortran_format.h"

namespace shell {

using namespace text;

namespace {

constexpr int kImpliedDecimals = 2;

// The field's characters without blanks (a short line counts as padded with blanks).
[[nodiscard]] std::string field_without_blanks(std::string_view line) {
  std::string field;
  for (char c : line.substr(0, kSettingsFieldWidth))
    if (c != ' ') field += c;
  return field;
}

[[nodiscard]] bool is_digit(char c) {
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

namespace {

[[nodiscard]] std::string right_justified(const std::string& text) {
  return std::string(text.size() < kSettingsFieldWidth ? kSettingsFieldWidth - text.size() : 0, ' ') + text;
}

// The texts of at most five columns that may stand for value: d significant digits D with a
// power of ten P (value about D * 10^P), written without a point (the reader then takes the
// last two digits as decimals) or with one, with or without an exponent.
[[nodiscard]] std::vector<std::string> candidate_fields(float value) {
  std::vector<std::string> texts;
  const std::string sign = value < 0.0f ? "-" : "";
  for (int d = 1; d <= kSettingsFieldWidth; ++d) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", d - 1, std::fabs(static_cast<double>(value)));
    const std::string e_text = buffer;  // "D.DDDe+XX"
    const size_t e = e_text.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i)
      if (e_text[i] != '.') digits += e_text[i];
    const int power = std::atoi(e_text.c_str() + e + 1) - (d - 1);  // value ~ digits * 10^power
    // Without a point: digits * 10^(power + 2) / 100, the zeros written out or as an exponent.
    const int shift = power + 2;
    if (shift >= 0 && shift <= kSettingsFieldWidth) texts.push_back(sign + digits + std::string(shift, '0'));
    const std::string with_e = sign + digits + "E" + std::to_string(shift);
    texts.push_back(with_e);
    // The exponent's sign alone ("1-30") only where the E does not fit.
    if (with_e.size() > static_cast<size_t>(kSettingsFieldWidth))
      texts.push_back(sign + digits + (shift < 0 ? "" : "+") + std::to_string(shift));
    // With a point after the digits: digits * 10^power exactly.
    texts.push_back(sign + digits + ".E" + std::to_string(power));
  }
  for (int decimals = 0; decimals < kSettingsFieldWidth; ++decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    std::string fixed = buffer;
    // "0.1001" fits as ".1001".
    const size_t zero = fixed.find("0.");
    if (zero == sign.size()) fixed.erase(zero, 1);
    // A whole number needs its point: "1001." (without one it would read as 10.01).
    if (decimals == 0) fixed += '.';
    texts.push_back(fixed);
  }
  return texts;
}

}  // namespace

std::string real_field_text(float value) {
  const std::string standard = text::format_real("(F5.2)", value);
  float back = 0.0f;
  if (read_real_field(standard, back) && back == value) return standard;
  std::string best;
  double best_error = std::numeric_limits<double>::infinity();
  for (const std::string& text : candidate_fields(value)) {
    if (text.size() > static_cast<size_t>(kSettingsFieldWidth) || !read_real_field(text, back)) continue;
    const double error = std::fabs(static_cast<double>(back) - static_cast<double>(value));
    if (error < best_error || (error == best_error && text.size() < best.size())) {
      best = text;
      best_error = error;
    }
  }
  if (best.empty()) return standard;  // not a finite number: nothing reads back as it
  return right_justified(best);
}

}  // namespace shell
