#include "ui/numeric_entry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "device/text_screen.h"
#include "device/timer.h"
#include "ui/field_editor.h"
#include "ui/key_values.h"
#include "ui/number_field_text.h"

namespace ui {

using namespace device;

namespace {

// The digits between two positions of the format (blanks and anything else skipped).
[[nodiscard]] int32_t integer_between(std::string_view format, size_t from, size_t to) {
  int32_t value = 0;
  for (size_t i = from; i < to && i < format.size(); ++i) {
    const char c = format[i];
    if (c >= '0' && c <= '9' && value < 100000) value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

void parse_format(std::string_view format, int32_t& width, int32_t& decimals, int32_t& kind) {
  size_t letter = format.find('I');
  if (letter != std::string_view::npos) {
    kind = kFieldInteger;
  } else if ((letter = format.find_first_of("EF")) != std::string_view::npos) {
    kind = kFieldReal;
  } else if ((letter = format.find('A')) != std::string_view::npos) {
    kind = kFieldText;
  } else {
    kind = kFieldNoFormat;
    width = 0;
    decimals = 0;
    return;
  }
  const size_t point = format.find('.', letter);
  const size_t close = format.find(')', point == std::string_view::npos ? letter : point);
  const size_t end = close == std::string_view::npos ? format.size() : close;
  width = integer_between(format, letter + 1, point == std::string_view::npos ? end : point);
  if (point != std::string_view::npos)
    decimals = end > point + 1 ? integer_between(format, point + 1, end) : 0;
}

namespace {

constexpr size_t kBufferLength = 80;

// An optional sign, digits with at most one point, an optional exponent with an optional sign;
// blanks around the number and nothing else.
[[nodiscard]] bool is_plain_number(const std::string& s) {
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

void show_number(int32_t row, int32_t column, std::string_view format, double value, int32_t colour,
                 int32_t effects) {
  const bool integer = format.find('I') != std::string_view::npos;
  const std::string text = number_field_text(format, integer ? std::round(value) : value, integer, 15);
  put_text(row, column, std::string_view(text).substr(0, text_length(text)), colour, effects);
}

namespace {

constexpr size_t kFieldLength = 20;

// The entry loop of all three types. in_type_range: whether a valid number fits the value's type;
// store: the accepted number in the value's type.
template <typename T, typename InTypeRange, typename Store>
void enter_number(int32_t row, int32_t column, T& value, std::string_view format, int32_t& end_key,
                  InTypeRange in_type_range, Store store) {
  int32_t width = 0, decimals = 0, kind = 0;
  parse_format(format, width, decimals, kind);
  const auto shown = [&]() {
    const double v = static_cast<double>(value);
    return number_field_text(format, kind == kFieldInteger ? std::round(v) : v, kind == kFieldInteger,
                             kFieldLength);
  };
  const auto show = [&](const std::string& text) {
    put_text(row, column, std::string_view(text).substr(0, static_cast<size_t>(width)), kColourWhite,
             kEffectNone);
  };

  std::string text = shown();
  for (;;) {
    int32_t shift = 0;
    edit_field(row, column, text, width, kind, end_key, shift);
    end_key = std::abs(end_key);
    if (end_key == keys::kReturn) {
      double work = static_cast<double>(value);
      int32_t error = 0;
      validate_number(text, kind, format, work, error);
      if (error != 0) {
        beep(kRejectToneMs);
        continue;
      }
      if (!in_type_range(work)) {
        beep(kOutOfRangeToneMs);
        continue;
      }
      value = store(work);
      text = shown();
      show(text);
      return;
    }
    // Any way out but RETURN keeps the old value.
    text = shown();
    show(text);
    if (end_key == keys::kEsc || end_key == keys::kUp || end_key == keys::kDown) return;
    if (end_key == keys::kTab) {
      end_key = keys::kDown;
      return;
    }
  }
}

}  // namespace

void enter_integer(int32_t row, int32_t column, int32_t& value, std::string_view format, int32_t& end_key) {
  enter_number(
      row, column, value, format, end_key, [](double v) { return v >= -2147483648.0 && v <= 2147483647.0; },
      [](double v) { return static_cast<int32_t>(std::trunc(v)); });
}

void enter_real(int32_t row, int32_t column, float& value, std::string_view format, int32_t& end_key) {
  enter_number(
      row, column, value, format, end_key,
      [](double v) { return v == 0.0 || (std::fabs(v) >= 1.0E-37 && std::fabs(v) <= 1.0E+38); },
      [](double v) { return static_cast<float>(v); });
}

void enter_double(int32_t row, int32_t column, double& value, std::string_view format, int32_t& end_key) {
  enter_number(
      row, column, value, format, end_key, [](double) { return true; }, [](double v) { return v; });
}

}  // namespace ui
