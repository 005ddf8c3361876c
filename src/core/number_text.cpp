#include "core/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <version>

#if defined(MTF_SHORTEST_DIGITS_FMT)
// {fmt} header-only, for its Dragonbox shortest digits alone: the layout below is std::to_chars'.
#ifndef FMT_HEADER_ONLY
#define FMT_HEADER_ONLY
#endif
#include <fmt/format.h>
#endif

namespace core {

namespace {

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The k decimal digits of v (k its count, at most 10) at out, two at a time from the right, in
// 32-bit arithmetic.
[[gnu::always_inline]] inline void write_short(char* out, uint32_t v, int k) {
  char* p = out + k;
  while (v >= 100) {
    const uint32_t pair = v % 100;
    v /= 100;
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * pair, 2);
  }
  if (v >= 10) {
    std::memcpy(p - 2, kDigitPairs + 2 * v, 2);
  } else {
    p[-1] = static_cast<char>('0' + v);
  }
}

// Exactly eight digits of v (below 10^8), leading zeros included.
[[gnu::always_inline]] inline void write_eight(char* out, uint32_t v) {
  const uint32_t high = v / 10000, low = v % 10000;
  std::memcpy(out, kDigitPairs + 2 * (high / 100), 2);
  std::memcpy(out + 2, kDigitPairs + 2 * (high % 100), 2);
  std::memcpy(out + 4, kDigitPairs + 2 * (low / 100), 2);
  std::memcpy(out + 6, kDigitPairs + 2 * (low % 100), 2);
}

// The n decimal digits of v (n its count, at most 17: a double's shortest digits) at out.
[[gnu::always_inline]] inline void write_digits(char* out, uint64_t v, int n) {
  if (n <= 8) {
    write_short(out, static_cast<uint32_t>(v), n);
    return;
  }
  write_short(out, static_cast<uint32_t>(v / 100000000), n - 8);
  write_eight(out + n - 8, static_cast<uint32_t>(v % 100000000));
}

constexpr uint64_t kPowersOfTen[20] = {1ULL,
                                       10ULL,
                                       100ULL,
                                       1000ULL,
                                       10000ULL,
                                       100000ULL,
                                       1000000ULL,
                                       10000000ULL,
                                       100000000ULL,
                                       1000000000ULL,
                                       10000000000ULL,
                                       100000000000ULL,
                                       1000000000000ULL,
                                       10000000000000ULL,
                                       100000000000000ULL,
                                       1000000000000000ULL,
                                       10000000000000000ULL,
                                       100000000000000000ULL,
                                       1000000000000000000ULL,
                                       10000000000000000000ULL};

// The decimal digits of v (v >= 1): log10 from the bit length (1233 / 4096 just over log10 2),
// one comparison for the digit it may miss.
int digit_count(uint64_t v) {
  const int t = ((64 - __builtin_clzll(v)) * 1233) >> 12;
  return t + (v >= kPowersOfTen[t] ? 1 : 0);
}

// Integers from here on have more digits than a double keeps, and to_chars writes their exact
// value in the fixed form, not the shortest digits padded with zeros.
constexpr double kExactIntegerLimit = 9007199254740992.0;  // 2^53

// The shortest digits of a value: value = significand 10^exponent, the fewest digits that read back
// as the value and, of those, the nearest to it.
struct shortest_decimal {
  uint64_t significand;
  int exponent;
};

[[nodiscard]] bool has_shortest_digits(double value) {
  return value != 0.0 && value - value == 0.0;
}

// What std::to_chars(first, last, value) writes for these digits: the fixed or the scientific
// form, whichever is shorter (fixed on a tie). Returns the end, or nullptr where the text is not
// made of the digits alone (zero, infinities, NaN, the long integers above).
char* shortest_text(char* out, double value, const shortest_decimal& decimal) {
  if (!has_shortest_digits(value)) return nullptr;
  const uint64_t significand = decimal.significand;
  const int n = digit_count(significand);
  const int e = decimal.exponent;  // value = significand 10^e
  const int point = n + e;         // digits before the decimal point in the fixed form
  const int exponent = point - 1;  // the scientific form's
  const int magnitude = exponent < 0 ? -exponent : exponent;
  const int scientific = n + (n > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
  const int fixed = e >= 0 ? n + e : (point > 0 ? n + 1 : 2 - point + n);
  char* p = out;
  if (value < 0) *p++ = '-';
  if (fixed <= scientific) {
    if (e >= 0) {
      if (__builtin_fabs(value) >= kExactIntegerLimit) return nullptr;
      write_digits(p, significand, n);
      std::memset(p + n, '0', static_cast<size_t>(e));
      return p + n + e;
    }
    if (point > 0) {
      // The digits one place on, then the few before the point back in front of it.
      write_digits(p + 1, significand, n);
      for (int i = 0; i < point; ++i) p[i] = p[i + 1];
      p[point] = '.';
      return p + n + 1;
    }
    p[0] = '0';
    p[1] = '.';
    for (int i = 0; i < -point; ++i) p[2 + i] = '0';
    write_digits(p + 2 - point, significand, n);
    return p + 2 - point + n;
  }
  write_digits(p + 1, significand, n);
  p[0] = p[1];
  if (n > 1) {
    p[1] = '.';
    p += n + 1;
  } else {
    p += 1;
  }
  *p++ = 'e';
  *p++ = exponent < 0 ? '-' : '+';
  if (magnitude >= 100) {
    *p++ = static_cast<char>('0' + magnitude / 100);
    std::memcpy(p, kDigitPairs + 2 * (magnitude % 100), 2);
  } else {
    std::memcpy(p, kDigitPairs + 2 * magnitude, 2);
  }
  return p + 2;
}

#if defined(MTF_SHORTEST_DIGITS_FMT)
[[nodiscard]] shortest_decimal shortest_digits(double value) {
  if (!has_shortest_digits(value)) return {0, 0};
  const auto decimal = fmt::detail::dragonbox::to_decimal(value);
  return {decimal.significand, decimal.exponent};
}
#endif

// The shortest digits from printf, where no Dragonbox is built in (the page): the correctly
// rounded n digits for n = 1, 2 ... until they read back. Those are the nearest n-digit decimal, so
// the first that reads back is to_chars' choice, except just above a power of two, where the
// doubles below lie twice as close as those above: there the nearest n digits may fall below the
// value and out of its interval while the next n-digit decimal above is still inside.
[[nodiscard]] shortest_decimal printf_shortest_digits(double value) {
  const double magnitude = __builtin_fabs(value);
  int frexp_exponent = 0;
  const bool power_of_two = std::frexp(magnitude, &frexp_exponent) == 0.5;
  char text[40];
  for (int n = 1;; ++n) {
    std::snprintf(text, sizeof text, "%.*e", n - 1, magnitude);
    uint64_t significand = 0;
    const char* p = text;
    for (; *p != 'e'; ++p)
      if (*p != '.') significand = significand * 10 + static_cast<uint64_t>(*p - '0');
    const int exponent = std::atoi(p + 1) - (n - 1);
    if (std::strtod(text, nullptr) == magnitude || n == 17) return {significand, exponent};
    if (power_of_two && significand + 1 < kPowersOfTen[n]) {
      std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(significand + 1), exponent);
      if (std::strtod(text, nullptr) == magnitude) return {significand + 1, exponent};
    }
  }
}

// number_text(value) from printf_shortest_digits, with the texts of to_chars for the values
// without digits.
void append_printf_number(std::string& line, double value) {
  if (value == 0.0) {
    line += std::signbit(value) ? "-0" : "0";
    return;
  }
  if (!(value - value == 0.0)) {
    if (std::signbit(value)) line += '-';
    line += value == value ? "inf" : "nan";
    return;
  }
  const size_t length = line.size();
  line.resize(length + 32);
  char* start = line.data() + length;
  char* end = shortest_text(start, value, printf_shortest_digits(value));
  // A whole number of 2^53 or more in the fixed form: all its digits, as to_chars writes it.
  if (end == nullptr) end = start + std::snprintf(start, 32, "%.0f", value);
  line.resize(static_cast<size_t>(end - line.data()));
}

}  // namespace

std::string number_text(double value) {
  std::string text;
  append_number(text, value);
  return text;
}

void append_number(std::string& line, double value) {
#if defined(MTF_SHORTEST_DIGITS_FMT)
  // Written in place: copying a text of small stores out of a buffer stalls on each of them.
  const size_t length = line.size();
  line.resize(length + 32);
  if (char* end = shortest_text(line.data() + length, value, shortest_digits(value))) {
    line.resize(static_cast<size_t>(end - line.data()));
    return;
  }
  line.resize(length);
#endif
#if defined(__cpp_lib_to_chars)
  char buffer[32];
  const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
  line.append(buffer, end.ptr);
#else
  // The page's C++ library has no floating-point to_chars.
  append_printf_number(line, value);
#endif
}

std::string number_text_through_printf(double value) {
  std::string text;
  append_printf_number(text, value);
  return text;
}

void append_csv_row(std::string& line, std::span<const double> values) {
#if defined(MTF_SHORTEST_DIGITS_FMT)
  // The digits of the whole row first: each search is a long chain of dependent products, and
  // independent ones overlap.
  constexpr size_t kMostAtOnce = 4;
  if (values.size() <= kMostAtOnce) {
    std::array<shortest_decimal, kMostAtOnce> decimals;
    for (size_t i = 0; i < values.size(); ++i) decimals[i] = shortest_digits(values[i]);
    const size_t length = line.size();
    line.resize(length + 32 * values.size());
    char* p = line.data() + length;
    for (size_t i = 0; i < values.size(); ++i) {
      char* end = shortest_text(p, values[i], decimals[i]);
      if (end == nullptr) {
        std::string text;
        append_number(text, values[i]);
        std::memcpy(p, text.data(), text.size());
        end = p + text.size();
      }
      *end = i + 1 < values.size() ? ',' : '\n';
      p = end + 1;
    }
    line.resize(static_cast<size_t>(p - line.data()));
    return;
  }
#endif
  for (size_t i = 0; i < values.size(); ++i) {
    append_number(line, values[i]);
    line += i + 1 < values.size() ? ',' : '\n';
  }
}

}  // namespace core
