/*
 * Checks the models that read_mtf_cascade builds from text against formulas written out by hand.
 * One shared table pairs each text with its formula; the first test compares single values, the
 * second the square wave response summed from the same formulas. The last test covers the reader
 * itself: defaults, the text written back, refusals, and parameter names and values.
 */
#include "core/mtf_models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "core/mtf_model.h"
#include "core/square_wave.h"

namespace {

constexpr double kPi = std::numbers::pi;

// J1 from the standard library's special functions, independent of the model's own quadrature and
// asymptotic expansion.
double reference_j1(double x) {
  // cyl_bessel_j is not defined for a negative argument, so the formulas are only called with f of
  // 0 or more; negative frequencies go to mtf_value alone.
  return std::cyl_bessel_j(1.0, x);
}

// The parameters stand twice, in the text and as constants in the formula, so a change to one
// needs the same change in the other.
struct closed_form {
  const char* text;
  std::function<double(double)> m;
};

// Each family written out from its textbook formula, and a product.
const std::vector<closed_form>& closed_forms() {
  // Built on the first call and kept, so the returned reference stays valid. The gaussian
  // constants are sigma squared: 0.04 gives 0.0016.
  static const std::vector<closed_form> forms = {
      {"sech:a=0.3,b=2", [](double f) { return std::pow(1.0 / std::cosh(0.3 * f), 2.0); }},
      {"sech:a=0.12,b=0.7", [](double f) { return std::pow(1.0 / std::cosh(0.12 * f), 0.7); }},
      {"gaussian:sigma=0.04", [](double f) { return std::exp(-2.0 * kPi * kPi * 0.0016 * f * f); }},
      {"diffraction:cutoff=25",
       [](double f) {
         // At or above the cutoff acos and the root have no real value, hence the early 0. The
         // sample 24.9 gives v = 0.996, just inside; 31 gives 1.24.
         const double v = f / 25.0;
         return v >= 1.0 ? 0.0 : 2.0 / kPi * (std::acos(v) - v * std::sqrt(1.0 - v * v));
       }},
      {"pixel:width=0.02",
       [](double f) { return f == 0.0 ? 1.0 : std::fabs(std::sin(kPi * 0.02 * f) / (kPi * 0.02 * f)); }},
      {"exp:fc=6,n=1.5", [](double f) { return std::exp(-std::pow(f / 6.0, 1.5)); }},
      {"defocus:diameter=0.1",
       [](double f) { return f == 0.0 ? 1.0 : 2.0 * reference_j1(kPi * 0.1 * f) / (kPi * 0.1 * f); }},
      {"gaussian:sigma=0.03*pixel:width=0.01",
       [](double f) {
         const double x = kPi * 0.01 * f;
         return std::exp(-2.0 * kPi * kPi * 0.0009 * f * f) * (f == 0.0 ? 1.0 : std::fabs(std::sin(x) / x));
       }},
  };
  return forms;
}

TEST(MtfModels, EveryFamilyAndAProductMatchItsClosedFormAtATableOfPoints) {
  for (const closed_form& c : closed_forms()) {
    const core::mtf_cascade_read read = core::read_mtf_cascade(c.text);
    ASSERT_FALSE(read.why) << c.text << ": " << *read.why;
    for (double f : {0.0, 0.5, 1.0, 3.3, 7.0, 12.19, 20.0, 24.9, 31.0}) {
      const double expected = c.m(f);
      // The absolute part carries the check where the expected value is 0, as for diffraction at
      // 31; a relative bound alone would demand exact equality there.
      EXPECT_NEAR(core::mtf_value(read.model, f), expected, 1e-13 + 1e-12 * std::fabs(expected))
          << c.text << " at " << f;
      EXPECT_EQ(core::mtf_value(read.model, -f), core::mtf_value(read.model, f)) << c.text << " is even";
    }
  }
  // The defocus blur reverses contrast past the first zero of J1 (3.8317059702075125).
  const core::mtf_cascade defocus = core::read_mtf_cascade("defocus:diameter=0.1").model;
  // The zero lies near 12.197, between the samples 10 and 15, so a result within 1e-12 must be
  // refined beyond the grid.
  const std::vector<double> freq{0.0, 5.0, 10.0, 15.0};
  const std::optional<double> zero = core::first_sign_change(defocus, freq);
  ASSERT_TRUE(zero.has_value());
  EXPECT_NEAR(*zero, 3.8317059702075125 / (kPi * 0.1), 1e-12);
  EXPECT_FALSE(core::first_sign_change(core::sech_power_model(0.3, 2.0), freq).has_value());
  // Far beyond the series' reach, Hankel's expansion against a long-known value: J1(30).
  const core::mtf_cascade wide = core::read_mtf_cascade("defocus:diameter=1").model;
  // With diameter 1, f = 30 / pi makes the argument pi * f equal 30, so the value is 2 J1(30) /
  // 30.
  EXPECT_NEAR(core::mtf_value(wide, 30.0 / kPi), 2.0 * -0.11875106261662294 / 30.0, 1e-15);
}

TEST(MtfModels, SquareWaveResponseIsTheHundredHarmonicSumOfEachModel) {
  for (const closed_form& c : closed_forms()) {
    const core::mtf_cascade model = core::read_mtf_cascade(c.text).model;
    for (double f : {0.25, 1.0, 2.5, 6.0, 13.0}) {
      double sum = 0.0;
      for (int j = 0; j < 100; ++j) {
        // Odd harmonics with alternating signs: j = 2 adds m(5 f) / 5, j = 99 subtracts m(199 f) /
        // 199.
        const int k = 2 * j + 1;
        sum += (j % 2 == 0 ? 1.0 : -1.0) * c.m(k * f) / k;
      }
      EXPECT_NEAR(core::square_wave_of(model, f), 4.0 / kPi * sum, 1e-12) << c.text << " at " << f;
    }
    // A hundred terms at f = 0 would sum to about 0.9968, so exactly 1 requires zero to be handled
    // apart from the sum.
    EXPECT_EQ(core::square_wave_of(model, 0.0), 1.0);
  }
  // The sech power alone is the kernel's own number, bit for bit.
  EXPECT_EQ(core::square_wave_of(core::sech_power_model(0.3, 2.0), 4.0),
            core::square_wave_response(0.3, 2.0, 4.0));
}

TEST(MtfModels, TextsAreReadWithDefaultsAndRefusedInOneLine) {
  struct row {
    const char* text;
    const char* written;  // unset: refused with why
    const char* why;
  };
  for (const row& c : {
           row{"sech", "sech:a=0.3,b=2", nullptr},
           row{"GAUSSIAN:SIGMA=0.1", "gaussian:sigma=0.1", nullptr},
           row{"exp:n=2*pixel", "exp:fc=10,n=2*pixel:width=0.01", nullptr},
           row{"lens", nullptr, "no model 'lens' (sech, gaussian, diffraction, pixel, exp, defocus)"},
           row{"gaussian:width=1", nullptr, "'width' is no parameter of gaussian (sigma)"},
           row{"sech:a=1,a=2", nullptr, "sech a given twice"},
           row{"sech:b=-1", nullptr, "sech b: negative value (B must be 0 or more)"},
           row{"diffraction:cutoff=0", nullptr, "diffraction cutoff: 0 must be above 0"},
           row{"pixel:width", nullptr, "'width' is not NAME=VALUE"},
           row{"pixel:width=0x1", nullptr, "'0x1' is not a finite number"},
           row{"sech*", nullptr, "no model '' (sech, gaussian, diffraction, pixel, exp, defocus)"},
       }) {
    const core::mtf_cascade_read read = core::read_mtf_cascade(c.text);
    if (c.written != nullptr) {
      ASSERT_FALSE(read.why) << c.text;
      EXPECT_EQ(core::mtf_cascade_text(read.model), c.written);
    } else {
      // Must stop the test here, since the next line dereferences why.
      ASSERT_TRUE(read.why) << c.text;
      EXPECT_EQ(*read.why, c.why) << c.text;
    }
  }
  // Only a repeated family is numbered, so pixel keeps its plain name.
  const core::mtf_cascade two = core::read_mtf_cascade("gaussian*pixel*gaussian:sigma=0.2").model;
  EXPECT_EQ(core::cascade_parameter_names(two),
            (std::vector<std::string>{"gaussian1.sigma", "pixel.width", "gaussian2.sigma"}));
  // Values follow the order of the names; 0.05 and 0.01 are defaults.
  EXPECT_EQ(core::cascade_parameters(two), (std::vector<double>{0.05, 0.01, 0.2}));
}

}  // namespace
