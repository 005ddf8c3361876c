#include "core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <string>

namespace {

std::string to_chars_text(double value) {
  char buffer[64];
  const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end.ptr);
}

// Doubles drawn several ways: any bit pattern, the curves' ranges, integers and their neighbours,
// tiny and huge magnitudes, both signs.
double drawn_double(std::mt19937_64& random, int kind) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  double v = 0.0;
  switch (kind % 8) {
    case 0:  // any finite bit pattern
      do v = std::bit_cast<double>(random());
      while (!std::isfinite(v));
      break;
    case 1:  // a curve's values and frequencies
      v = unit(random) * 20.0;
      break;
    case 2:  // a grid sample i * step + low
      v = static_cast<double>(random() % 1000000) * (5.0 / 999999.0);
      break;
    case 3:  // whole numbers up to 2^64, where the fixed and scientific forms trade places
      v = static_cast<double>(random() >> (random() % 64));
      break;
    case 4:  // decimal fractions as typed
      v = static_cast<double>(random() % 100000) / std::pow(10.0, static_cast<double>(random() % 12));
      break;
    case 5:  // the smallest and largest exponents, subnormals included
      v = std::ldexp(unit(random) + 0.5, static_cast<int>(random() % 2100) - 1075);
      break;
    case 6:  // a power of two, where the doubles below lie closer than those above, and its neighbours
      v = std::nextafter(std::ldexp(1.0, static_cast<int>(random() % 2098) - 1074),
                         (random() & 1) != 0 ? HUGE_VAL : 0.0);
      if ((random() & 1) != 0) v = std::ldexp(1.0, static_cast<int>(random() % 2098) - 1074);
      break;
    default:  // a decimal power and its neighbours
    {
      const double p = std::pow(10.0, static_cast<double>(static_cast<int>(random() % 617) - 308));
      const int step = static_cast<int>(random() % 3) - 1;
      v = step == 0 ? p : std::nextafter(p, step > 0 ? HUGE_VAL : 0.0);
    }
  }
  return (random() & 1) != 0 ? -v : v;
}

}  // namespace

// Both routes to the text against std::to_chars: Dragonbox's digits (the programs) over a million
// drawn doubles, printf's (the page, checked here with this machine's printf) over 200,000.
TEST(NumberText, IsToCharsTextForRandomDoubles) {
  const struct {
    const char* route;
    int count;
    std::string (*text)(double);
  } routes[] = {{"number_text", 1000000, core::number_text},
                {"through printf", 200000, core::number_text_through_printf}};
  for (const auto& route : routes) {
    std::mt19937_64 random(31);
    int failures = 0;
    for (int i = 0; i < route.count && failures < 10; ++i) {
      const double v = drawn_double(random, i);
      const std::string text = route.text(v);
      if (text != to_chars_text(v)) {
        ++failures;
        ADD_FAILURE() << route.route << ": " << std::hexfloat << v << ": " << text << " against "
                      << to_chars_text(v);
      }
    }
  }
  // append_number writes in place after what the line holds.
  std::string line = "x";
  core::append_number(line, 0.972);
  EXPECT_EQ(line, "x0.972");
}

TEST(NumberText, EdgesOfTheTwoFormsAndTheSpecialValues) {
  const double cases[] = {0.0,
                          -0.0,
                          1.0,
                          0.972,
                          1e5,
                          120000.0,
                          1e-5,
                          0.0001,
                          1.5e-4,
                          123456.7,
                          9007199254740992.0,
                          9007199254740994.0,
                          1e21,
                          1.2345678901234568e20,
                          1e22,
                          1e100,
                          1.7976931348623157e308,
                          5e-324,
                          2.2250738585072014e-308,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(),
                          -std::numeric_limits<double>::quiet_NaN()};
  for (double v : cases) {
    EXPECT_EQ(core::number_text(v), to_chars_text(v)) << std::hexfloat << v;
    EXPECT_EQ(core::number_text_through_printf(v), to_chars_text(v)) << std::hexfloat << v;
  }
  // The whole numbers a grid of the page's explorer reaches, where a loop over printf's %g wrote 1e+01.
  for (double v : {10.0, 20.0, 100.0, 150.0, 1e5, -1e4})
    EXPECT_EQ(core::number_text_through_printf(v), to_chars_text(v)) << v;
}

TEST(NumberText, CsvRowIsItsNumbersTextsWithCommasAndANewline) {
  const double row[] = {0.0, 0.972, -1.5e-300, 1e22, 123456.7, std::numeric_limits<double>::infinity()};
  std::string line = "x";
  core::append_csv_row(line, row);
  EXPECT_EQ(line, "x0,0.972,-1.5e-300,1e+22,123456.7,inf\n");
  for (size_t count = 1; count <= 4; ++count) {
    std::string part;
    core::append_csv_row(part, std::span<const double>(row).subspan(1, count));
    std::string expected;
    for (size_t i = 1; i <= count; ++i) expected += to_chars_text(row[i]) + (i < count ? "," : "\n");
    EXPECT_EQ(part, expected) << count;
  }
}
