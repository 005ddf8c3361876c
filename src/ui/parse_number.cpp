#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "device/text_screen.h"
#include "ui/numeric_entry.h"

namespace ui {

using namespace device;

namespace {

constexpr size_t kBufferLength = 80;

// An optional sign, digits with at most one point, an optional exponent with an optional sign;
// blanks around the number and nothing else.
bool is_plain_number(const std::string& s) {
  size_t i = s.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  const auto digits = [&]() {
    size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - start;
  };
  if (s[i] == '+' || s[i] == '-') ++i;
  size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return s.find_first_not_of(' ', i) == std::string::npos;
}

}  // namespace

double parse_number(std::string_view text) {
  const size_t declared = std::min(text.size(), kBufferLength);
  const size_t n = std::min(static_cast<size_t>(text_length(text)), kBufferLength);
  std::string buffer(text.substr(0, n));

  // The point the old fixed-field read needed: behind the mantissa, before any exponent.
  size_t exponent = buffer.find('E');
  if (exponent == std::string::npos) exponent = buffer.find('e');
  if (exponent == std::string::npos) {
    if (buffer.find('.') == std::string::npos) {
      if (n >= kBufferLength) return kUnreadableNumber;
      buffer.push_back('.');
    }
  } else if (buffer.find('.') > exponent) {
    if (n + 1 > declared) return kUnreadableNumber;
    buffer.insert(exponent, 1, '.');
  }

  if (!is_plain_number(buffer)) return kUnreadableNumber;
  const double value = std::strtod(buffer.c_str(), nullptr);
  return std::isfinite(value) ? value : kUnreadableNumber;
}

}  // namespace ui
