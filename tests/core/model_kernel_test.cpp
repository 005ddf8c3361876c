// The bulk kernel against a plain copy of the term-by-term sums (model, 100-harmonic square wave,
// Coltman's series, normalisation) as they were defined before the kernel existed: within 1e-12
// relative or 1e-15 absolute, on either side of each of the kernel's shortcuts.
#include "core/model_kernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/coltman.h"
#include "core/mtf_model.h"
#include "core/square_wave.h"

namespace {

double plain_model(double a, double b, double f) {
  const double x = std::fabs(a * f);
  if (!(x < 700.0)) return 0.0;
  const double s = 2.0 / (std::exp(x) + std::exp(-x));
  const double m = std::pow(s, b);
  if (m <= 1.0E-300) return 0.0;
  return m;
}

double plain_square_wave(double a, double b, double f) {
  if (f == 0.0) return 1.0;
  double sum = 0.0, sign = 1.0, k = 1.0;
  for (int j = 0; j < 100; ++j) {
    sum = plain_model(a, b, k * f) * sign / k + sum;
    sign = -sign;
    k += 2.0;
  }
  return sum * 1.2732395447351628;
}

const std::array<double, 25> kMultipliers = {1,  3,   -5,  7,   11,  -13, -15, -17, 19,  21,  23, -29, 31,
                                             33, -35, -37, -39, -41, 43,  47,  -51, -53, -55, 57, 59};

std::vector<double> plain_coltman(double a, double b, int n, bool normalise,
                                  const std::vector<double>& freq) {
  std::vector<double> out(freq.size());
  for (size_t i = 0; i < freq.size(); ++i) {
    double sum = 0.0;
    for (int j = 0; j < n; ++j)
      sum = plain_square_wave(a, b, std::fabs(kMultipliers[j]) * freq[i]) / kMultipliers[j] + sum;
    out[i] = sum * 0.7853981633974483;
  }
  if (normalise) {
    double at_zero = 0.0;
    for (int j = 0; j < n; ++j) at_zero = 1.0 / kMultipliers[j] + at_zero;
    const double divisor = at_zero * 0.7853981633974483;
    if (divisor != 0.0)
      for (double& v : out) v /= divisor;
  }
  return out;
}

// Within 1e-12 relative or 1e-15 absolute; equal infinities and two NaNs count as the same.
::testing::AssertionResult same_value(double kernel, double plain) {
  if (kernel == plain || (std::isnan(kernel) && std::isnan(plain))) return ::testing::AssertionSuccess();
  if (std::isfinite(kernel) && std::isfinite(plain) &&
      (std::fabs(kernel - plain) <= 1e-15 || std::fabs(kernel - plain) <= 1e-12 * std::fabs(plain)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "kernel " << kernel << " plain " << plain;
}

struct Case {
  const char* name;
  double a, b;
  int terms;
  bool normalise;
  double low, high;
  int points;
};

// Frequencies that put the first harmonic of a term just inside and just outside the argument
// from which the model is 0.
std::vector<double> around_the_edge(double a, double b) {
  std::vector<double> freq;
  const double edge = core::model_zero_argument(b) / std::fabs(a);
  for (double k : {1.0, 3.0, 59.0, 199.0, 59.0 * 199.0}) {
    double f = edge / k;
    for (int step = 0; step < 8; ++step) f = std::nextafter(f, 0.0);
    for (int step = 0; step < 16; ++step, f = std::nextafter(f, 1e300)) freq.push_back(f);
  }
  std::sort(freq.begin(), freq.end());
  freq.erase(std::unique(freq.begin(), freq.end()), freq.end());
  return freq;
}

}  // namespace

TEST(ModelKernel, ConversionsAndSquareWavesMatchTheTermByTermSums) {
  const Case cases[] = {
      {"screen defaults, 25 terms", 0.3, 2.0, 25, false, 0.0, 5.0, 150},
      {"screen defaults normalised", 0.3, 2.0, 25, true, 0.0, 5.0, 150},
      {"one term normalised", 0.3, 2.0, 1, true, 0.0, 5.0, 150},
      {"no terms, normalise asked", 0.3, 2.0, 0, true, 0.0, 5.0, 150},
      {"A = 0: the model is 1 everywhere", 0.0, 2.0, 25, false, 0.0, 5.0, 150},
      {"A < 0 over a wide range", -0.3, 2.0, 25, true, 0.0, 3000.0, 301},
      {"B = 0: 1 up to the guard", 1.0, 0.0, 25, false, 0.0, 50.0, 400},
      {"very large B", 0.05, 1e6, 25, true, 0.0, 5.0, 150},
      {"huge B: the model is a spike at 0", 0.3, 1e300, 25, false, 0.0, 5.0, 150},
      {"small B reaches the guard", 2.0, 0.01, 25, false, 0.0, 400.0, 500},
      {"negative B overflows where the model is small", 0.3, -1.0, 25, false, 0.0, 5.0, 150},
      {"many samples, threads", 0.3, 2.0, 25, true, 0.0, 5.0, 20000},
      {"range away from 0", 0.7, 3.5, 13, true, 2.0, 9.0, 777},
      {"B = 1 multiplied out", 0.3, 1.0, 25, true, 0.0, 40.0, 400},
      {"B = 4 multiplied out", 0.3, 4.0, 25, false, 0.0, 20.0, 300},
      {"B = 16, the largest multiplied out", -0.3, 16.0, 25, true, 0.0, 10.0, 300},
      {"B = 17 takes pow", 0.3, 17.0, 25, true, 0.0, 10.0, 300},
      {"B = 256, the largest with one exponential", 0.3, 256.0, 25, true, 0.0, 5.0, 300},
      {"B = 257 takes both exponentials", 0.3, 257.0, 25, true, 0.0, 5.0, 300},
      {"B = -256 keeps both exponentials", 0.3, -256.0, 25, false, 0.0, 5.0, 150},
  };
  std::array<double, core::kColtmanTableSize> multipliers{};
  core::init_coltman_multipliers(multipliers);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t n = static_cast<size_t>(c.points);
    std::vector<double> freq(n), model(n), derived(n), square(n);
    core::fill_coltman_curves(c.a, c.b, multipliers, c.terms, c.normalise, c.low, c.high, freq, model,
                              derived);
    const std::vector<double> plain = plain_coltman(c.a, c.b, c.terms, c.normalise, freq);
    int bad = 0;
    for (size_t i = 0; i < n && bad < 5; ++i) {
      const bool ok =
          same_value(model[i], plain_model(c.a, c.b, freq[i])) && same_value(derived[i], plain[i]);
      EXPECT_TRUE(same_value(model[i], plain_model(c.a, c.b, freq[i]))) << "model at " << freq[i];
      EXPECT_TRUE(same_value(derived[i], plain[i])) << "coltman at " << freq[i];
      bad += ok ? 0 : 1;
    }
    std::vector<double> square_freq(n);
    core::fill_square_wave_curves(c.a, c.b, c.low, c.high, square_freq, model, square);
    for (size_t i = 0; i < n; ++i)
      ASSERT_TRUE(same_value(square[i], plain_square_wave(c.a, c.b, square_freq[i]))) << square_freq[i];
  }
}

TEST(ModelKernel, SumsAtFrequenciesAroundTheZeroEdge) {
  std::array<double, core::kColtmanTableSize> multipliers{};
  core::init_coltman_multipliers(multipliers);
  for (double b : {0.5, 1.0, 2.0, 16.0, 17.0, 256.0, 257.0, 1e6}) {
    for (double a : {0.3, -1.7}) {
      SCOPED_TRACE("A " + std::to_string(a) + " B " + std::to_string(b));
      const std::vector<double> freq = around_the_edge(a, b);
      for (double f : freq)
        ASSERT_TRUE(same_value(core::square_wave_response(a, b, f), plain_square_wave(a, b, f))) << f;
      std::vector<double> out(freq.size());
      core::coltman_reconstruction(core::make_model_kernel(a, b), multipliers, freq, out, 1);
      const std::vector<double> plain = plain_coltman(a, b, 25, false, freq);
      for (size_t i = 0; i < freq.size(); ++i) ASSERT_TRUE(same_value(out[i], plain[i])) << freq[i];
    }
  }
}

TEST(ModelKernel, ZeroBoundIsSafeAndClose) {
  struct Bound {
    double b;
    double at_most;  // the bound lies this close above the last non-zero argument (0: not close)
  };
  const Bound bounds[] = {{0.001, 0.0}, {1.0, 0.5}, {2.0, 0.25}, {37.0, 0.02}, {1e6, 1e-5}, {1e300, 0.0}};
  for (const Bound& bound : bounds) {
    const double edge = core::model_zero_argument(bound.b);
    SCOPED_TRACE("B " + std::to_string(bound.b) + " edge " + std::to_string(edge));
    // Beyond the bound the model is 0: the first 4,000 doubles, then spread out up to the guard.
    double x = edge;
    for (int step = 0; step < 4000; ++step, x = std::nextafter(x, 1e300))
      ASSERT_EQ(plain_model(1.0, bound.b, x), 0.0) << x;
    for (double t = 0.0; t <= 1.0; t += 1.0 / 4096) {
      const double y = edge + t * (700.0 - edge);
      ASSERT_EQ(plain_model(1.0, bound.b, y), 0.0) << y;
    }
    if (bound.at_most > 0.0) {
      EXPECT_GT(plain_model(1.0, bound.b, edge - bound.at_most), 0.0);
    }
  }
  EXPECT_EQ(core::model_zero_argument(0.001), 700.0);  // the floor lies beyond the guard
  EXPECT_LT(core::model_zero_argument(1e300), 1e-7);   // an exponent this large leaves a spike at 0
  EXPECT_EQ(core::model_zero_argument(0.0), 700.0);
  EXPECT_EQ(core::model_zero_argument(-3.0), 700.0);
  EXPECT_EQ(core::model_zero_argument(std::numeric_limits<double>::quiet_NaN()), 700.0);
}

TEST(ModelKernel, ModelValuesStayCloseOnEitherSideOfEachShortcut) {
  // Whole exponents up to 16 are multiplied out, B from 0 to 256 takes one exponential; just
  // beyond either edge (and for a negative B) the plain formula is kept. Each value must lie within
  // the 1.5e-13 the rounding allows (relative, where the value is not near the 1.0E-300 floor) and so well
  // within the conversions' 1e-12.
  const double exponents[] = {1.0,   2.0,   3.0,   4.0,   15.0, 16.0,  17.0,   2.5,    0.01,
                              255.0, 256.0, 256.5, 257.0, -1.0, -16.0, -256.0, -257.0, 1e6};
  for (double b : exponents) {
    for (double a : {1.0, -1.0}) {
      SCOPED_TRACE("A " + std::to_string(a) + " B " + std::to_string(b));
      const core::model_kernel kernel = core::make_model_kernel(a, b);
      const double edge = core::model_zero_argument(b);
      double worst = 0.0;
      for (int i = 0; i <= 20000; ++i) {
        // Dense near 0, where a large exponent still leaves the value near 1, then up to the edge.
        const double t = static_cast<double>(i) / 20000;
        const double x = edge * t * t;
        const double fast = core::kernel_model(kernel, x);
        const double plain = plain_model(a, b, x);
        ASSERT_TRUE(same_value(fast, plain)) << x;
        if (std::isfinite(plain) && plain > 1e-290) worst = std::max(worst, std::fabs(fast - plain) / plain);
      }
      EXPECT_LE(worst, 1.5e-13);
    }
  }
  // The zero edge: just inside it the value is kept, beyond it the kernel gives 0 as the model does.
  for (double b : {1.0, 2.0, 16.0, 17.0, 256.0, 257.0}) {
    const core::model_kernel kernel = core::make_model_kernel(0.5, b);
    double f = 2.0 * core::model_zero_argument(b);
    for (int step = 0; step < 64; ++step, f = std::nextafter(f, 0.0))
      ASSERT_TRUE(same_value(core::kernel_model(kernel, f), plain_model(0.5, b, f))) << b << " at " << f;
    EXPECT_EQ(core::kernel_model(kernel, 2.0 * 700.0), 0.0);
  }
  EXPECT_EQ(core::kernel_model(core::make_model_kernel(0.3, 2.0), std::numeric_limits<double>::quiet_NaN()),
            0.0);
  EXPECT_EQ(core::kernel_model(core::make_model_kernel(0.0, 2.0), 1e300), 1.0);
}

TEST(ModelKernel, ScreenConversionMatchesTheTermByTermOneForEveryTermCount) {
  std::array<double, core::kColtmanTableSize> multipliers{};
  core::init_coltman_multipliers(multipliers);
  for (int terms : {1, 2, 5, 25}) {
    std::vector<double> freq(150), model(150), derived(150);
    core::fill_coltman_curves(0.3, 2.0, multipliers, terms, true, 0.0, 5.0, freq, model, derived);
    const std::vector<double> plain = plain_coltman(0.3, 2.0, terms, true, freq);
    EXPECT_EQ(derived[0], 1.0);  // normalised, the sample at 0 is exactly 1
    for (size_t i = 0; i < 150; ++i)
      ASSERT_TRUE(same_value(derived[i], plain[i])) << terms << " terms at " << freq[i];
  }
}
