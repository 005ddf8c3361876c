/*
 * Checks the target and image outputs of square_wave_profile against a slow long double series,
 * against square_wave_response, and at positions whose answer is known in advance. The first two
 * tests share the kCases table; the other two fix their own positions.
 */
#include "core/square_wave_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/square_wave.h"

namespace {

// The blurred bars of the definition in long double: the bars' Fourier series with each odd
// harmonic k weighted by sech(A k f)^B, written out with no shortcut of the code under test.
double plain_image(double a, double b, double f, double x) {
  long double sum = 0.0L;
  for (int j = 0; j < core::kSquareWaveHarmonics; ++j) {
    const long double k = 2.0L * j + 1.0L;
    const long double m =
        std::pow(1.0L / std::cosh(static_cast<long double>(a) * k * f), static_cast<long double>(b));
    // The signs run +1, -1/3, +1/5, so at x = 0 with no blur the sum tends to pi/4 and the result
    // to 0.5 + 0.5 = 1, a bar centre.
    sum += (j % 2 == 0 ? 1.0L : -1.0L) * m / k * std::cos(2.0L * std::numbers::pi_v<long double> * k * f * x);
  }
  return static_cast<double>(0.5L + 2.0L / std::numbers::pi_v<long double> * sum);
}

struct ProfileCase {
  double a, b, f;
};
// The case with A = 0 makes every sech weight 1, leaving the series unblurred.
const ProfileCase kCases[] = {{0.3, 2.0, 0.5}, {0.3, 2.0, 3.0}, {0.3, 2.0, 11.0}, {0.05, 1.0, 20.0},
                              {1.2, 0.5, 1.7}, {0.0, 2.0, 4.0}, {0.2, 7.5, 6.0}};

TEST(SquareWaveProfile, IsTheBlurredFourierSeriesOfTheBars) {
  for (const ProfileCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "A " << c.a << " B " << c.b << " f " << c.f);
    std::vector<double> x;
    for (int i = -40; i <= 40; ++i) x.push_back(i * 0.0371);
    std::vector<double> target(x.size()), image(x.size());
    core::square_wave_profile(c.a, c.b, c.f, x, target, image);
    for (size_t i = 0; i < x.size(); ++i)
      EXPECT_NEAR(image[i], plain_image(c.a, c.b, c.f, x[i]), 1e-13) << x[i];
  }
}

TEST(SquareWaveProfile, SwingsBetweenBarAndGapByTheSquareWaveResponse) {
  for (const ProfileCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "A " << c.a << " B " << c.b << " f " << c.f);
    // Half a period on, cos(pi k) is -1 for odd k, so the two values are 0.5 + s and 0.5 - s: they
    // add to 1 and differ by 2s.
    const double x[] = {0.0, 0.5 / c.f};
    double target[2], image[2];
    core::square_wave_profile(c.a, c.b, c.f, x, target, image);
    EXPECT_NEAR(image[0] - image[1], core::square_wave_response(c.a, c.b, c.f), 1e-14);
    EXPECT_NEAR(image[0] + image[1], 1.0, 1e-14);
  }
}

TEST(SquareWaveProfile, TargetIsOneOnTheBarsAndZeroBetween) {
  // 2 c/mm: bars 0.25 mm wide centred at 0, 0.5, 1 ... mm; their edges count as bar.
  const double x[] = {0.0, 0.125, 0.126, 0.25, 0.374, 0.375, 0.5, -0.1, -0.2, 10.0, 10.25};
  const double on[] = {1, 1, 0, 0, 0, 1, 1, 1, 0, 1, 0};
  double target[std::size(x)], image[std::size(x)];
  core::square_wave_profile(0.3, 2.0, 2.0, x, target, image);
  for (size_t i = 0; i < std::size(x); ++i) EXPECT_EQ(target[i], on[i]) << x[i];
}

TEST(SquareWaveProfile, ZeroFrequencyIsOneWideBar) {
  const double x[] = {-3.0, 0.0, 2.5};
  double target[3], image[3];
  core::square_wave_profile(0.3, 2.0, 0.0, x, target, image);
  for (int i = 0; i < 3; ++i) {
    // Exact equality here, where the blurred cases allow a tolerance.
    EXPECT_EQ(target[i], 1.0);
    EXPECT_EQ(image[i], 1.0);
  }
}

}  // namespace
