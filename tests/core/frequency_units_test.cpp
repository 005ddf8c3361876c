// Units of spatial frequency against hand conversions, and the refusals of a conversion that
// lacks the pitch or the height.
#include "core/frequency_units.h"

#include <gtest/gtest.h>

using core::frequency_unit;

TEST(FrequencyUnits, ConversionsAgreeWithTheirDefinitions) {
  // A 5 um pixel, a picture 3000 pixels high: 100 c/mm is 0.5 c/px, the Nyquist frequency, 3000
  // line widths per picture height.
  const core::frequency_scale scale{0.005, 3000.0};
  struct conversion {
    frequency_unit from, to;
    double f, expected;
  };
  for (const conversion& c : {
           conversion{frequency_unit::cycles_per_mm, frequency_unit::cycles_per_pixel, 100.0, 0.5},
           conversion{frequency_unit::cycles_per_mm, frequency_unit::nyquist, 100.0, 1.0},
           conversion{frequency_unit::cycles_per_mm, frequency_unit::line_widths_per_picture_height, 100.0,
                      3000.0},
           conversion{frequency_unit::cycles_per_pixel, frequency_unit::cycles_per_mm, 0.25, 50.0},
           conversion{frequency_unit::nyquist, frequency_unit::cycles_per_pixel, 0.5, 0.25},
           conversion{frequency_unit::line_widths_per_picture_height, frequency_unit::nyquist, 1500.0, 0.5},
           conversion{frequency_unit::line_widths_per_picture_height, frequency_unit::cycles_per_mm, 600.0,
                      20.0},
       }) {
    ASSERT_FALSE(core::conversion_refusal(c.from, c.to, scale));
    EXPECT_NEAR(core::convert_frequency(c.f, c.from, c.to, scale), c.expected, 1e-12 * c.expected)
        << core::frequency_unit_name(c.from) << " to " << core::frequency_unit_name(c.to);
    EXPECT_NEAR(core::convert_frequency(c.expected, c.to, c.from, scale), c.f, 1e-12 * c.f);
  }
  // One unit: the number itself, whatever the scale.
  EXPECT_EQ(core::convert_frequency(0.1, frequency_unit::cycles_per_mm, frequency_unit::cycles_per_mm, {}),
            0.1);
}

TEST(FrequencyUnits, AConversionWithoutThePitchOrHeightItNeedsIsRefused) {
  EXPECT_EQ(*core::conversion_refusal(frequency_unit::cycles_per_pixel, frequency_unit::cycles_per_mm, {}),
            "from c/px to c/mm needs the pixel pitch");
  EXPECT_EQ(*core::conversion_refusal(frequency_unit::cycles_per_mm,
                                      frequency_unit::line_widths_per_picture_height, {0.005, std::nullopt}),
            "from c/mm to lw/ph needs the picture height");
  // Between pixels and the Nyquist frequency nothing is needed.
  EXPECT_FALSE(core::conversion_refusal(frequency_unit::nyquist, frequency_unit::cycles_per_pixel, {}));
  EXPECT_EQ(core::frequency_unit_named("C/PX").unit, frequency_unit::cycles_per_pixel);
  EXPECT_EQ(*core::frequency_unit_named("lp/mm").why, "'lp/mm' is not c/mm, c/px, nyquist or lw/ph");
  EXPECT_EQ(*core::pitch_refusal(0.0), "0 is not above 0");
}
