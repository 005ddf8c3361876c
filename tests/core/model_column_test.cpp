#include "core/model_column.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "core/mtf_model.h"

namespace {

// Samples where model_column and mtf_model differ in any bit, over freq.
int differing_bits(double a, double b, const std::vector<double>& freq) {
  std::vector<double> column(freq.size());
  core::model_column(a, b, freq, column);
  int differ = 0;
  for (size_t i = 0; i < freq.size(); ++i) {
    const double expected = core::mtf_model(a, b, freq[i]);
    if (std::bit_cast<uint64_t>(column[i]) != std::bit_cast<uint64_t>(expected)) {
      if (++differ <= 5)
        ADD_FAILURE() << std::hexfloat << "A " << a << " B " << b << " f " << freq[i] << ": " << column[i]
                      << " against " << expected;
    }
  }
  return differ;
}

std::vector<double> grid(double low, double high, size_t n) {
  std::vector<double> freq(n);
  core::frequency_grid(low, high, static_cast<int32_t>(n) - 1, freq);
  return freq;
}

}  // namespace

// Every sample bit for bit, on the screens' grids and mtfcalc's, for whole and fractional
// exponents, ones near 0 and at the vector path's end, and up to the guard and the floor.
TEST(ModelColumn, IsMtfModelBitForBitOnGrids) {
  struct Case {
    double a, b, low, high;
    size_t n;
  };
  const Case cases[] = {
      {0.3, 2.0, 0.0, 5.0, 400000},      {0.2, 1.5, 0.0, 20.0, 400000},
      {0.4, 0.5, 0.0, 1800.0, 400000},   {0.05, 16.5, 0.0, 14000.0, 400000},
      {1.0, 16.0, 0.0, 50.0, 200000},    {0.3, 2.5, 20.0, 22.0, 100000},
      {0.3, 1.0, 0.0, 3000.0, 200000},   {1.7, 0.05, 0.0, 420.0, 200000},
      {0.01, 63.5, 0.0, 2000.0, 200000}, {0.5, 64.0, 0.0, 60.0, 200000},
      {-0.3, 7.0, -5.0, 5.0, 200000},    {0.3, 0.0, 0.0, 5000.0, 10000},
      {1.0, 1e-6, 690.0, 700.0, 100000}, {1.0, 0.999, 680.0, 700.5, 100000},
      {2.5, 12.25, 0.0, 30.0, 200000},   {1e-300, 3.0, 0.0, 1e300, 1000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(differing_bits(c.a, c.b, grid(c.low, c.high, c.n)), 0) << c.a << " " << c.b;
}

TEST(ModelColumn, IsMtfModelBitForBitAtRandomArgumentsAndExponents) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int run = 0; run < 40; ++run) {
    // Mostly the multiples of 1/2 the vectors take (0 to 16.5), some exponents they hand on.
    const double b = run % 4 == 3 ? unit(random) * 64.0 : std::floor(unit(random) * 34.0) / 2.0;
    std::vector<double> freq(50000);
    for (double& f : freq) f = std::exp(unit(random) * 16.0 - 10.0);  // |A f| from 5e-5 to 400
    EXPECT_EQ(differing_bits(0.1 + unit(random), b, freq), 0);
  }
}

// Outside the vector path (a negative or large exponent, an infinite A, NaN samples) the column is
// mtf_model's too.
TEST(ModelColumn, OtherExponentsAndSamplesAreMtfModels) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const std::vector<double> freq{0.0, 1e-9, 0.5, 5.0, 699.9, 700.0, 1e300, -3.0, nan, inf};
  for (double a : {0.3, -1.0, inf, 1e300})
    for (double b : {-0.5, 0.0, 0.5, 2.0, 64.0, 64.5, 1e300, nan}) {
      std::vector<double> column(freq.size());
      core::model_column(a, b, freq, column);
      for (size_t i = 0; i < freq.size(); ++i) {
        const double expected = core::mtf_model(a, b, freq[i]);
        EXPECT_EQ(std::bit_cast<uint64_t>(column[i]), std::bit_cast<uint64_t>(expected))
            << "A " << a << " B " << b << " f " << freq[i];
      }
    }
}
