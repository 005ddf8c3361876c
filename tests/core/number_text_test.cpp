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

}  // namespace

// A million doubles drawn several ways (any bit pattern, the curves' ranges, integers and their
// neighbours, tiny and huge magnitudes), each written by append_number and by std::to_chars.
TEST(NumberText, IsToCharsTextForAMillionRandomDoubles) {
  std::mt19937_64 random(31);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const auto draw = [&](int kind) -> double {
    switch (kind) {
      case 0:  // any finite bit pattern
        for (;;) {
          const double v = std::bit_cast<double>(random());
          if (std::isfinite(v)) return v;
        }
      case 1:  // a curve's values and frequencies
        return unit(random) * 20.0;
      case 2:  // a grid sample i * step + low
        return static_cast<double>(random() % 1000000) * (5.0 / 999999.0);
      case 3:  // whole numbers up to 2^64, where the fixed and scientific forms trade places
        return static_cast<double>(random() >> (random() % 64));
      case 4:  // decimal fractions as typed
        return static_cast<double>(random() % 100000) / std::pow(10.0, static_cast<double>(random() % 12));
      case 5:  // the smallest and largest exponents, subnormals included
        return std::ldexp(unit(random) + 0.5, static_cast<int>(random() % 2100) - 1075);
      default:  // a decimal power and its neighbours
      {
        const double p = std::pow(10.0, static_cast<double>(static_cast<int>(random() % 617) - 308));
        const int step = static_cast<int>(random() % 3) - 1;
        return step == 0 ? p : std::nextafter(p, step > 0 ? HUGE_VAL : 0.0);
      }
    }
  };
  int failures = 0;
  for (int i = 0; i < 1000000 && failures < 10; ++i) {
    double v = draw(i % 7);
    if (random() & 1) v = -v;
    std::string text = "x";
    core::append_number(text, v);
    const std::string expected = "x" + to_chars_text(v);
    if (text != expected) {
      ++failures;
      ADD_FAILURE() << std::hexfloat << v << ": " << text << " against " << expected;
    }
  }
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
                          std::numeric_limits<double>::quiet_NaN()};
  for (double v : cases) EXPECT_EQ(core::number_text(v), to_chars_text(v)) << std::hexfloat << v;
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
