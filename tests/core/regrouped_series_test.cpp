// The regrouped, vectorised and truncated sums against the definition evaluated in long double
// (the arguments rounded as the definition rounds them, everything after that in long double):
// within 1e-12 relative or 1e-15 absolute for a table of exponents, term counts and ranges on
// either side of each edge (whole B multiplied out or not, the largest vector exponent, the guard
// with a tiny B, the truncation of each sample), and every result the same however the samples
// are grouped into vectors or split over threads.
#include "core/regrouped_series.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/coltman.h"
#include "core/error_sweep.h"
#include "core/model_kernel.h"
#include "core/mtf_model.h"
#include "core/square_wave.h"

namespace {

using real = long double;

// The reference for one model value, sech(|a g|)^b. The product a * g stays in double so that it
// rounds as in the definition, and only what follows gains the wider precision.
real long_model(double a, double b, double g) {
  const double x = std::fabs(a * g);
  // The negated comparison also sends a NaN argument to zero, which x >= 700 would let through.
  if (!(x < 700.0)) return 0.0L;
  const real s = 2.0L / (std::exp(static_cast<real>(x)) + std::exp(-static_cast<real>(x)));
  const real m = std::pow(s, static_cast<real>(b));
  return m <= 1.0E-300L ? 0.0L : m;
}

// Sums the 100 odd harmonics k = 1, 3, ... 199 with alternating signs and scales by 4/pi. Zero
// frequency has to return 1 on its own, because the truncated series of a flat model reaches only
// about 0.99682.
real long_square_wave(double a, double b, double g) {
  if (g == 0.0) return 1.0L;
  real sum = 0.0L;
  double k = 1.0;
  for (int h = 0; h < 100; ++h, k += 2.0) sum += (h % 2 == 0 ? 1.0L : -1.0L) * long_model(a, b, k * g) / k;
  return sum * 4.0L / 3.14159265358979323846264338327950288L;
}

// The multiplier's magnitude scales the frequency while its sign stays in the divisor, so a
// negative c subtracts its square wave.
real long_coltman(double a, double b, std::span<const double> multipliers, double f) {
  real sum = 0.0L;
  for (double c : multipliers) sum += long_square_wave(a, b, std::fabs(c) * f) / c;
  return sum * 3.14159265358979323846264338327950288L / 4.0L;
}

::testing::AssertionResult close_to(double value, real exact) {
  // Either bound is enough. The two meet at an exact value of 1e-3: below that the absolute 1e-15
  // is the wider one, so results that cancel to nearly 0 are not held to a relative error.
  const real d = std::fabs(static_cast<real>(value) - exact);
  if (d <= 1e-15L || d <= 1e-12L * std::fabs(exact)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "value " << value << " exact " << static_cast<double>(exact)
                                       << " off by " << static_cast<double>(d);
}

std::array<double, core::kColtmanTableSize> standard_multipliers() {
  std::array<double, core::kColtmanTableSize> m{};
  core::init_coltman_multipliers(m);
  return m;
}

core::regrouped::model_parameters vector_model(double b) {
  return {b, core::model_zero_argument(b),
          b >= 1.0 && b <= 16.0 && b == std::floor(b) ? static_cast<int32_t>(b) : 0};
}

// Frequencies around the points where a sample's truncation passes the i-th term of the series
// (the limit falls as the argument grows: found by bisection).
std::vector<double> around_the_cut(const core::regrouped::series_terms& terms, double a, double b) {
  std::vector<double> freq;
  const core::regrouped::model_parameters model = vector_model(b);
  for (size_t i : {size_t{1}, size_t{2}, size_t{10}, terms.m.size() / 2}) {
    if (i >= terms.m.size()) continue;
    double low = 1e-12, high = 700.0;
    for (int step = 0; step < 200; ++step) {
      const double middle = std::sqrt(low * high);
      (core::regrouped::term_limit(terms, model, middle) > terms.m[i] ? low : high) = middle;
    }
    const double f = high / std::fabs(a);
    for (double r : {1.0 - 1e-6, 1.0 - 1e-9, 1.0 - 1e-12, 1.0, 1.0 + 1e-12, 1.0 + 1e-9, 1.0 + 1e-6})
      freq.push_back(f * r);
  }
  return freq;
}

}  // namespace

TEST(RegroupedSeries, ReconstructionsMatchTheLongDoubleDefinition) {
  struct Case {
    double a, b;
    int terms;
    double low, high;
    int points;
  };
  // B = 16 and 17 lie on either side of the last whole exponent that is multiplied out. B = 0
  // keeps each term at 1 until its argument reaches 700, so there the guard alone removes terms.
  // Negative A and negative frequencies must give the values of their magnitudes.
  const Case cases[] = {
      {0.3, 2.0, 25, 0.0, 5.0, 401},    {0.2, 1.5, 25, 0.0, 5.0, 401},     {0.3, 2.0, 1, 0.0, 5.0, 151},
      {0.3, 2.0, 2, 0.0, 30.0, 151},    {0.7, 3.5, 13, 2.0, 9.0, 77},      {-0.3, 1.0, 25, 0.0, 300.0, 301},
      {0.3, 16.0, 25, 0.0, 10.0, 203},  {0.3, 17.0, 25, 0.0, 10.0, 203},   {0.3, 64.0, 25, 0.0, 3.0, 203},
      {0.3, 64.5, 25, 0.0, 3.0, 203},   {0.0, 2.0, 25, 0.0, 5.0, 21},      {1.0, 0.0, 25, 0.0, 50.0, 203},
      {1.0, 0.1, 25, 0.0, 2000.0, 203}, {1.0, 0.12, 25, 0.0, 2000.0, 203}, {2.0, 0.5, 7, 0.0, 400.0, 203},
      {1e-9, 2.0, 25, 0.0, 1e6, 99},    {0.3, 2.0, 25, -5.0, 5.0, 13},
  };
  const auto multipliers = standard_multipliers();
  for (const Case& c : cases) {
    SCOPED_TRACE("A " + std::to_string(c.a) + " B " + std::to_string(c.b) + " terms " +
                 std::to_string(c.terms));
    const std::span<const double> used(multipliers.data(), static_cast<size_t>(c.terms));
    std::vector<double> freq(static_cast<size_t>(c.points));
    core::frequency_grid(c.low, c.high, c.points - 1, freq);
    if (c.b > 0.0 && c.a != 0.0)
      for (double f : around_the_cut(core::regrouped::standard_series_terms(c.terms), c.a, c.b))
        freq.push_back(f);
    std::vector<double> out(freq.size()), square(freq.size());
    core::coltman_reconstruction(core::make_model_kernel(c.a, c.b), used, freq, out, 1);
    core::square_wave_sums(core::make_model_kernel(c.a, c.b), freq, square, 1);
    for (size_t i = 0; i < freq.size(); ++i) {
      ASSERT_TRUE(close_to(out[i], long_coltman(c.a, c.b, used, freq[i]))) << "coltman at " << freq[i];
      ASSERT_TRUE(close_to(square[i], long_square_wave(c.a, c.b, freq[i]))) << "square wave at " << freq[i];
    }
  }
}

TEST(RegroupedSeries, OtherMultipliersAndASumThatCancels) {
  // 2, 2, -1 gives S(2 f) - S(f): nearly 0 at low frequencies, where the truncated sum is summed
  // again without the cut. 1, -1, 3 cancels its first terms exactly, so the series starts at m = 3.
  const std::vector<std::vector<double>> lists = {{2.0, 2.0, -1.0}, {1.0, -1.0, 3.0}, {1.0, 3.0, -5.0, 9.0}};
  // The low range matters for the list 2, 2, -1: at f = 0 it gives 1/2 + 1/2 - 1 = 0, and just
  // above that the difference is far smaller than its terms.
  std::vector<double> freq(301);
  core::frequency_grid(0.0, 0.6, 300, freq);
  for (const std::vector<double>& list : lists) {
    for (double b : {2.0, 1.5}) {
      std::vector<double> out(freq.size());
      core::coltman_reconstruction(core::make_model_kernel(0.3, b), list, freq, out, 1);
      for (size_t i = 0; i < freq.size(); ++i)
        ASSERT_TRUE(close_to(out[i], long_coltman(0.3, b, list, freq[i])))
            << list.size() << " at " << freq[i];
    }
  }
}

// Compares with exact equality, not a tolerance: a sample's result may depend only on its own
// frequency and the model, so a truncation chosen for a whole vector or thread block would fail
// here.
TEST(RegroupedSeries, ResultsDoNotDependOnNeighboursOrThreads) {
  const auto multipliers = standard_multipliers();
  // An odd count, leaving 3 samples over at a vector width of 4 or 8, so the last vector is
  // part-filled.
  std::vector<double> freq(20011);
  core::frequency_grid(0.0, 5.0, 20010, freq);
  for (double b : {2.0, 1.5}) {
    const core::model_kernel kernel = core::make_model_kernel(0.3, b);
    std::vector<double> together(freq.size()), split(freq.size());
    core::coltman_reconstruction(kernel, multipliers, freq, together, 1);
    core::coltman_reconstruction(kernel, multipliers, freq, split, 4);
    // Every 97th sample alone, and in reverse order among others.
    std::vector<double> reversed(freq.rbegin(), freq.rend()), reversed_out(freq.size());
    core::coltman_reconstruction(kernel, multipliers, reversed, reversed_out, 1);
    for (size_t i = 0; i < freq.size(); ++i) {
      ASSERT_EQ(together[i], split[i]) << freq[i];
      ASSERT_EQ(together[i], reversed_out[freq.size() - 1 - i]) << freq[i];
      // 97 is odd, so its multiples pass through every lane position of a vector whose width is a
      // power of two.
      if (i % 97 == 0) {
        double alone = 0.0;
        core::coltman_reconstruction(kernel, multipliers, std::span<const double>(&freq[i], 1),
                                     std::span<double>(&alone, 1), 1);
        ASSERT_EQ(together[i], alone) << freq[i];
      }
    }
  }
}

TEST(RegroupedSeries, VectorModelValuesStayWithinTheirBound) {
  for (double b : {1.0, 2.0, 16.0, 17.0, 1.5, 0.2, 64.0}) {
    // The last field is the whole exponent to multiply out, or 0 for the other route: B = 16 gives
    // 16, while 17, 1.5 and 64 give 0.
    const core::regrouped::model_parameters model{
        b, core::model_zero_argument(b), b == std::floor(b) && b <= 16.0 ? static_cast<int32_t>(b) : 0};
    double worst = 0.0;
    for (int i = 0; i <= 20000; ++i) {
      const double t = i / 20000.0;
      // Squaring t crowds the samples towards 0: the first nonzero x is 2.5e-9 of zero_from, and
      // the last is zero_from itself.
      const double x = model.zero_from * t * t;
      const real exact = std::pow(1.0L / std::cosh(static_cast<real>(x)), static_cast<real>(b));
      const double value = core::regrouped::kernel_value(model, x);
      // Values at or below 1e-15 are left out, since the relative error is bounded only where a
      // term can still matter to a sum.
      if (exact > 1e-15L) worst = std::max(worst, static_cast<double>(std::fabs(value - exact) / exact));
    }
    EXPECT_LE(worst, 1e-13) << "B " << b;
    if (b == 2.0) {
      EXPECT_LE(worst, 3e-15);
    }
  }
}

// The proof of the cut in numbers: what a sample leaves out, summed in long double over every
// dropped term, stays under kDroppedFraction of its first term, for the screens' series, the
// square wave and a series of other multipliers, exponents from 0.5 to 64 and arguments from
// 1e-5 (nearly every term kept) to 40 (only the first), as far as the model is above its floor.
TEST(RegroupedSeries, DroppedTermsStayUnderTheirBound) {
  const core::regrouped::series_terms other =
      core::regrouped::make_series_terms(std::vector<double>{2.0, 6.0, -4.0});
  const core::regrouped::series_terms* const series[] = {&core::regrouped::standard_series_terms(25),
                                                         &core::regrouped::standard_series_terms(7),
                                                         &core::regrouped::square_wave_terms(), &other};
  int kept_short = 0;
  for (const core::regrouped::series_terms* terms : series) {
    for (double b : {0.5, 1.5, 2.0, 7.25, 16.0, 64.0}) {
      const core::regrouped::model_parameters model = vector_model(b);
      const auto m_long = [b](real y) { return std::pow(1.0L / std::cosh(y), static_cast<real>(b)); };
      for (int k = 0; k <= 300; ++k) {
        const double x = 1e-5 * std::pow(4e6, k / 300.0);
        const double limit = core::regrouped::term_limit(*terms, model, x);
        real dropped = 0.0L;
        size_t kept = 0;
        for (size_t i = 0; i < terms->m.size(); ++i) {
          if (terms->m[i] < limit) {
            ++kept;
          } else if (terms->m[i] * x < model.zero_from) {  // beyond it the definition's floor gives 0
            dropped +=
                std::fabs(static_cast<real>(terms->weight[i])) * m_long(static_cast<real>(terms->m[i] * x));
          }
        }
        if (!(terms->m[0] * x < model.zero_from)) continue;
        const real first = m_long(static_cast<real>(terms->m[0] * x));
        ASSERT_LE(dropped, core::regrouped::kDroppedFraction * first)
            << "B " << b << " x " << x << " limit " << limit << " series of " << terms->m.size();
        ASSERT_GE(kept, 1u);
        if (kept < terms->m.size()) ++kept_short;
      }
    }
  }
  EXPECT_GT(kept_short, 1000);  // the cut does drop terms
}

TEST(RegroupedSeries, TermTablesHoldTheKnownCancellation) {
  const core::regrouped::series_terms& all = core::regrouped::standard_series_terms(25);
  ASSERT_EQ(all.m.size(), 1445u);
  EXPECT_EQ(all.m[0], 1.0);
  EXPECT_EQ(all.weight[0], 1.0);
  EXPECT_EQ(all.m[1], 61.0);  // every m from 3 to 59 cancels
  EXPECT_EQ(all.m.back(), 59.0 * 199.0);
  EXPECT_NEAR(all.weight_sum, 2.6087, 1e-4);   // K, the sum of |N_m| / m
  EXPECT_NEAR(all.tail_weight, 1.6087, 1e-4);  // K', without m0
  EXPECT_EQ(all.most_count, 4.0);              // N
  EXPECT_EQ(all.least_gap, 2.0);               // g: the m are odd
  EXPECT_EQ(core::regrouped::square_wave_terms().m.size(), 100u);
  EXPECT_EQ(core::regrouped::square_wave_terms().weight[1], -1.0 / 3.0);
  // Small products are counted in a table, large ones sorted: the same terms either way (the
  // screens' multipliers times 1009 take the sorted path).
  std::vector<double> large;
  for (double c : standard_multipliers()) large.push_back(c * 1009.0);
  const core::regrouped::series_terms sorted = core::regrouped::make_series_terms(large);
  ASSERT_EQ(sorted.m.size(), all.m.size());
  for (size_t i = 0; i < all.m.size(); ++i) {
    ASSERT_EQ(sorted.m[i], all.m[i] * 1009.0) << i;
    ASSERT_EQ(std::round(sorted.weight[i] * sorted.m[i]), std::round(all.weight[i] * all.m[i])) << i;  // N_m
  }
  EXPECT_EQ(sorted.most_count, all.most_count);
}

TEST(RegroupedSeries, SquareWaveDerivativesMatchTheLongDoubleSums) {
  // d/dA M(A g) = -B tanh(A g) g M, d/dB M = -ln cosh(A g) M, summed over the 100 harmonics.
  for (double a : {0.3, -0.45, 2.0}) {
    for (double b : {2.0, 1.5, 0.7, 16.0, 40.0}) {
      const core::model_kernel kernel = core::make_model_kernel(a, b);
      const core::regrouped::model_parameters model{b, kernel.zero_from, kernel.multiplied_power};
      std::vector<double> freq, x, fa;
      // Gives f = 0.00065 i^2, from 0.00065 to about 26.8. The top matters to the reference sums:
      // with A = 2 and k = 199 the argument is about 10661, still under the roughly 11356 where
      // cosh overflows an 80-bit long double and ln cosh * M would become inf * 0.
      for (int i = 1; i <= 203; ++i) freq.push_back(i * 0.013 * i / 20.0);
      for (double f : freq) {
        x.push_back(std::fabs(a * f));
        // tanh is odd, so tanh(A g) g equals tanh(|A g|) times |g| with the sign of A. The
        // evaluator gets the magnitude in x and that sign in fa: for A = -0.45 and f = 1 they are
        // 0.45 and -1.
        fa.push_back(std::copysign(std::fabs(f), a));
      }
      std::vector<double> value(freq.size()), d_a(freq.size()), d_b(freq.size());
      core::regrouped::evaluate_with_derivatives(core::regrouped::square_wave_terms(), model, x.data(),
                                                 fa.data(), freq.size(), value.data(), d_a.data(),
                                                 d_b.data());
      for (size_t i = 0; i < freq.size(); ++i) {
        real sa = 0.0L, sb = 0.0L, sv = 0.0L;
        for (int h = 0; h < 100; ++h) {
          const real k = 2 * h + 1, sign = h % 2 == 0 ? 1.0L : -1.0L;
          const real g = k * freq[i], y = std::fabs(static_cast<real>(a) * g);
          const real m = std::pow(1.0L / std::cosh(y), static_cast<real>(b));
          // No 4/pi here: the square wave's term weights are plain +-1/k, so the evaluator returns
          // the unscaled sum.
          sv += sign * m / k;
          sa += sign * (-b * std::tanh(static_cast<real>(a) * g) * g * m) / k;
          sb += sign * (-std::log(std::cosh(y)) * m) / k;
        }
        SCOPED_TRACE("A " + std::to_string(a) + " B " + std::to_string(b) + " f " + std::to_string(freq[i]));
        EXPECT_TRUE(close_to(value[i], sv));
        // The 1 + |exact| makes the bound absolute for small derivatives and relative for large
        // ones.
        EXPECT_NEAR(d_a[i], static_cast<double>(sa), 1e-12 * (1.0 + std::fabs(static_cast<double>(sa))));
        EXPECT_NEAR(d_b[i], static_cast<double>(sb), 1e-12 * (1.0 + std::fabs(static_cast<double>(sb))));
      }
    }
  }
}

TEST(RegroupedSeries, EveryVectorTargetGivesTheSameBits) {
  const std::vector<std::string> targets = core::regrouped::runnable_targets();
  ASSERT_FALSE(targets.empty());
  EXPECT_EQ(targets.front(), core::regrouped::vector_target());
  std::vector<double> freq(5003);
  core::frequency_grid(0.0, 40.0, 5002, freq);
  for (double b : {2.0, 1.5, 1.0, 3.0, 4.0, 16.0, 0.3, 63.5}) {
    for (int n : {1, 4, 25}) {
      const core::model_kernel kernel = core::make_model_kernel(0.3, b);
      const core::regrouped::model_parameters model{b, kernel.zero_from, kernel.multiplied_power};
      std::vector<double> x;
      for (double f : freq) x.push_back(std::fabs(0.3 * f));
      const core::regrouped::series_terms& terms = core::regrouped::standard_series_terms(n);
      std::vector<double> first(x.size()), other(x.size());
      core::regrouped::evaluate(terms, model, x.data(), x.size(), first.data());
      for (const std::string& target : targets) {
        // An odd count leaves a part-filled last vector on every width.
        core::regrouped::evaluate_on(target, terms, model, x.data(), x.size() - 2, other.data());
        for (size_t i = 0; i + 2 < x.size(); ++i)
          ASSERT_EQ(std::bit_cast<uint64_t>(first[i]), std::bit_cast<uint64_t>(other[i]))
              << target << " B " << b << " terms " << n << " at " << freq[i];
      }
    }
  }
}

TEST(KernelThreads, WorkersFollowTheAffinityMaskAndStartOnlyForLongRuns) {
  EXPECT_EQ(core::worker_count(150, 2500), 1);  // the screens' conversion stays on the caller's thread
  // The mask belongs to the calling thread and would carry over to later tests. It is therefore
  // saved first, and the checks made while it is narrowed are EXPECTs, so a failure there still
  // reaches the restore.
  cpu_set_t saved;
  CPU_ZERO(&saved);
  ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
  EXPECT_EQ(core::available_cores(), CPU_COUNT(&saved));
  cpu_set_t one;
  CPU_ZERO(&one);
  // Takes the lowest CPU already allowed, as CPU 0 may be outside the mask.
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &saved)) {
      CPU_SET(cpu, &one);
      break;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(core::available_cores(), 1);
  EXPECT_EQ(core::worker_count(1000000, 2500), 1);
  ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
  if (CPU_COUNT(&saved) > 1) {
    EXPECT_GT(core::worker_count(1000000, 2500), 1);
  }
}

// One A and two B make 2 pairs, and four term counts for each make 8 rows. The order is by B, then
// by term count as listed, not sorted: row 5 is B = 1.5 with 1 term. The count 0 checks a
// reconstruction with no terms.
TEST(ErrorSweep, RowsComeInOrderAndEqualSingleConversionsWhenOnePairIsSplitOverItsSamples) {
  const std::vector<double> a{0.3}, b{2.0, 1.5};
  const std::vector<int32_t> terms{25, 1, 0, 7};
  const core::sweep_grid grid{0.0, 5.0, 60001};
  std::atomic<size_t> done{0};
  std::vector<core::sweep_row> rows;
  // The callback appends without a lock, so rows must be delivered one at a time.
  core::sweep_max_errors(a, b, terms, true, grid, done, [&](const core::sweep_row& r) { rows.push_back(r); });
  EXPECT_EQ(done.load(), 2u);
  ASSERT_EQ(rows.size(), 8u);
  const auto multipliers = standard_multipliers();
  std::vector<double> freq(60001), model(60001), derived(60001);
  for (size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(rows[k].a, 0.3);
    EXPECT_EQ(rows[k].b, b[k / terms.size()]);
    EXPECT_EQ(rows[k].terms, terms[k % terms.size()]);
    core::fill_coltman_curves(0.3, rows[k].b, multipliers, rows[k].terms, true, 0.0, 5.0, freq, model,
                              derived);
    EXPECT_EQ(rows[k].max_error, core::max_error(derived, model, 60001)) << k;
  }
}
