#include "text/fortran_format.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

namespace text {

namespace {

// Widths beyond this are not formats of ours; refusing them keeps a typo from building a huge text.
constexpr int kMaxWidth = 255;
constexpr int kMaxDecimals = 60;

struct [[nodiscard]] Descriptor {
  char kind = 0;  // 'I', 'F', 'E', 'A'; 0 when the format cannot be read
  int width = 0;  // 0 for a bare "(A)"
  int decimals = 0;
};

// "(F9.4)", "( F 5. 2)", "(i3)": blanks anywhere are ignored, as the old run time did.
Descriptor parse_descriptor(std::string_view format) {
  std::string s;
  for (char c : format)
    if (c != ' ') s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  Descriptor d;
  size_t i = 0;
  if (i < s.size() && s[i] == '(') ++i;
  if (i >= s.size()) return d;
  char kind = s[i++];
  if (kind != 'I' && kind != 'F' && kind != 'E' && kind != 'A') return d;
  auto read_int = [&](int& out) {
    bool any = false;
    out = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
      out = out * 10 + (s[i++] - '0');
      any = true;
      if (out > kMaxWidth) return false;
    }
    return any;
  };
  bool has_width = read_int(d.width);
  if (!has_width) {
    if (kind != 'A') return Descriptor{};
    d.width = 0;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!read_int(d.decimals)) d.decimals = 0;
  }
  if (d.decimals > kMaxDecimals) return Descriptor{};
  if (kind != 'A' && d.width == 0) return Descriptor{};
  d.kind = kind;
  return d;
}

std::string stars(int width) {
  return std::string(static_cast<size_t>(width), '*');
}

std::string right_justify(const std::string& body, int width) {
  if (static_cast<int>(body.size()) > width) return stars(width);
  return std::string(static_cast<size_t>(width) - body.size(), ' ') + body;
}

// Adds one unit in the last place of a string of decimal digits; returns true on overflow
// ("99" -> "00").
[[nodiscard]] bool increment_digits(std::string& digits) {
  for (size_t k = digits.size(); k-- > 0;) {
    if (digits[k] == '9') {
      digits[k] = '0';
    } else {
      ++digits[k];
      return false;
    }
  }
  return true;
}

// Enough extra digits that the decision at the rounding digit is the exact value's.
constexpr int kGuardDigits = 25;

std::string fixed_point(double value, int width, int decimals) {
  bool negative = std::signbit(value);
  double magnitude = std::fabs(value);
  int precision = decimals + kGuardDigits;
  // At most 309 digits before the point (finite doubles) and 85 after it.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", precision, magnitude);
  std::string raw(buf);
  size_t point = raw.find('.');
  std::string whole = raw.substr(0, point);
  std::string fraction = raw.substr(point + 1);
  // Halves away from zero, as the old run time rounded.
  bool round_up = fraction[static_cast<size_t>(decimals)] >= '5';
  std::string digits = whole + fraction.substr(0, static_cast<size_t>(decimals));
  if (round_up && increment_digits(digits)) digits.insert(digits.begin(), '1');
  size_t whole_len = digits.size() - static_cast<size_t>(decimals);
  whole = digits.substr(0, whole_len);
  fraction = digits.substr(whole_len);
  if (digits.find_first_not_of('0') == std::string::npos) negative = false;  // no "-.00"
  // No zero before a bare decimal point, unless it is the only digit (F5.0 of 0.3 is "   0.").
  if (whole == "0" && decimals > 0) whole.clear();
  std::string body = (negative ? "-" : "") + whole + "." + fraction;
  return right_justify(body, width);
}

std::string exponent_form(double value, int width, int decimals) {
  if (decimals < 1) return stars(width);
  bool negative = std::signbit(value);
  double magnitude = std::fabs(value);
  std::string digits(static_cast<size_t>(decimals), '0');
  int exponent = 0;
  if (magnitude != 0.0) {
    int precision = decimals + kGuardDigits;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.*e", precision, magnitude);
    std::string raw(buf);
    size_t e = raw.find('e');
    std::string mantissa = raw.substr(0, 1) + raw.substr(2, e - 2);  // d.ddd -> dddd
    exponent = std::stoi(raw.substr(e + 1)) + 1;                     // 0.dddd x 10^exponent
    digits = mantissa.substr(0, static_cast<size_t>(decimals));
    if (mantissa[static_cast<size_t>(decimals)] >= '5' && increment_digits(digits)) {
      digits = "1" + digits.substr(0, digits.size() - 1);
      ++exponent;
    }
  } else {
    negative = false;
  }
  std::string exp_text;
  char buf[16];
  int abs_exp = exponent < 0 ? -exponent : exponent;
  if (abs_exp <= 99) {
    std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', abs_exp);
  } else if (abs_exp <= 999) {
    std::snprintf(buf, sizeof buf, "%c%03d", exponent < 0 ? '-' : '+', abs_exp);
  } else {
    return stars(width);
  }
  exp_text = buf;
  std::string body = (negative ? "-" : "") + std::string(".") + digits + exp_text;
  return right_justify(body, width);
}

std::string integer_form(long long value, int width) {
  return right_justify(std::to_string(value), width);
}

}  // namespace

std::string format_real(std::string_view format, double value) {
  Descriptor d = parse_descriptor(format);
  if (d.kind == 0) return {};
  if (d.kind == 'A' || !std::isfinite(value)) return stars(d.width);
  switch (d.kind) {
    case 'I': {
      double rounded = std::round(value);  // nearest, halves away from zero
      if (std::fabs(rounded) >= 9.0e18) return stars(d.width);
      return integer_form(static_cast<long long>(rounded), d.width);
    }
    case 'F':
      return fixed_point(value, d.width, d.decimals);
    default:
      return exponent_form(value, d.width, d.decimals);
  }
}

std::string format_integer(std::string_view format, long long value) {
  Descriptor d = parse_descriptor(format);
  if (d.kind == 0) return {};
  if (d.kind == 'I') return integer_form(value, d.width);
  if (d.kind == 'A') return stars(d.width);
  return format_real(format, static_cast<double>(value));
}

std::string format_text(std::string_view format, std::string_view text) {
  Descriptor d = parse_descriptor(format);
  if (d.kind == 0) return {};
  if (d.kind != 'A') return stars(d.width);
  if (d.width == 0) return std::string(text);
  std::string out(text.substr(0, static_cast<size_t>(d.width)));
  out.resize(static_cast<size_t>(d.width), ' ');
  return out;
}

void add_leading_zero(std::string& text) {
  if (text.empty() || text[0] != ' ') return;
  size_t point = text.find('.');
  if (point == std::string::npos || point == 0) return;
  char& before = text[point - 1];
  if (before == ' ') {
    before = '0';
  } else if (before == '-') {
    before = '0';
    text[point - 2] = '-';  // text[0] is a blank, so point - 2 >= 0
  }
}

}  // namespace text
