// The closed loop: targets of known MTF rendered here, their groups found and measured, against
// each group's exact contrasts computed independently: the bars' 1-D profile through the MTF (a
// Fourier series of the object's transform times M, at an eighth of a pixel), measured by
// core::estimate_bar_group.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "bars/bar_target.h"
#include "bars/find_bar_groups.h"
#include "bars/measure_bar_group.h"
#include "bars/region_group.h"
#include "support/exact_bar_group.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBright = 0.8, kDark = 0.2;
// (0.8 - 0.2) / (0.8 + 0.2) = 0.6, the modulation the bars would show at full contrast.
constexpr double kChartModulation = (kBright - kDark) / (kBright + kDark);
// The quarter-pixel bins, the resampling of lined-up pixels (0, 45, 90 degrees) and the found
// frequency's error move a noiseless estimate by up to 1e-3 here; the levels found in a noisy
// image another 1e-3.
constexpr double kAllowance = 0.002;

// The model [sech(A f)]^B with A = 0.06 mm, B = 3 at 0.01 mm a pixel: M(0.15) = 0.34, and M above
// the Nyquist frequency is below 1e-3, so the band-limited target and the exact profile agree.
const bars::mtf_function kMtf = bars::model_mtf(0.06, 3.0, 0.01);

// The group's exact estimates on the target's levels.
core::bar_group_estimates exact(double f, int32_t bars, core::bar_polarity polarity) {
  // Fed with the drawn frequency and bar count, never with found ones, so an error in finding a
  // group cannot shift the truth it is judged by.
  return exact_bar_group(kMtf, f, bars, polarity, kBright, kDark);
}

[[nodiscard]] double angle_between(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 180.0);
  return std::min(d, 180.0 - d);
}

// Every angle with every bar count, the frequencies in turn; bars of twelve widths, so that their
// middle is the infinitely long bars of the exact profile.
bars::target_layout closed_loop_spec(double noise, core::bar_polarity polarity) {
  bars::target_layout layout;
  layout.width = 1800;
  layout.height = 1400;
  layout.bar_length = 12.0;
  layout.noise = noise;
  layout.polarity = polarity;
  layout.seed = 7;
  // In cycles per pixel: 0.04 is a period of 25 pixels, 0.15 one of about 6.7.
  const double freq[] = {0.04, 0.07, 0.1, 0.15};
  // Runs on across the angles, so four frequencies turn against three bar counts: the first 12 of
  // the 15 groups hold each pairing of frequency and count once, and the three at -12 degrees
  // repeat the first three pairings (0.04 with 3, 0.07 with 5, 0.1 with 7).
  int i = 0;
  for (double angle : {0.0, 7.0, 45.0, 90.0, -12.0})
    for (int32_t n : {3, 5, 7}) layout.groups.push_back({freq[i++ % 4], n, angle});
  return layout;
}

// x and y are the rectangle's centre, and the angle turns it about that point. Frequency and bar
// count stay at their defaults, which leaves them to be measured; a caller that knows them sets
// them afterwards.
[[nodiscard]] bars::group_region region(double x, double y, double width, double height, double angle) {
  bars::group_region r;
  r.x = x;
  r.y = y;
  r.width = width;
  r.height = height;
  r.angle_deg = angle;
  return r;
}

void expect_within(const core::bar_estimate& measured, const core::bar_estimate& truth, const char* what,
                   const bars::found_group& g) {
  // The measured uncertainty covers the noise and kAllowance the small bias that remains without
  // noise. With an uncertainty of 0.001 the value may be off by 3 * 0.001 + 0.002 = 0.005.
  EXPECT_NEAR(measured.value, truth.value, 3.0 * measured.uncertainty + kAllowance)
      << what << " of " << g.bars << " bars at " << g.angle_deg << " degrees, f " << g.cycles_per_pixel;
}

TEST(BarGroups, EveryGroupIsFoundAndMeasuredWithinItsUncertainty) {
  struct row {
    double noise;
    core::bar_polarity polarity;
  };
  // The noiseless row shows the method's own error; the two noisy ones differ in polarity alone,
  // so a failure in just one of them points to the handling of dark or bright bars.
  for (const row& r : {row{0.0, core::bar_polarity::dark_bars}, row{0.01, core::bar_polarity::dark_bars},
                       row{0.01, core::bar_polarity::bright_bars}}) {
    SCOPED_TRACE(testing::Message() << "noise " << r.noise
                                    << (r.polarity == core::bar_polarity::dark_bars ? " dark" : " bright"));
    const bars::target_layout layout = closed_loop_spec(r.noise, r.polarity);
    const bars::bar_target target = bars::render_bar_target(layout, kMtf);
    const bars::image_view image{target.value, target.width, target.height};
    const std::vector<bars::found_group> found = bars::find_bar_groups(image);
    // Fatal, so a wrong count ends the whole test, later rows included. With the counts equal, a
    // false group cannot hide behind a full set of correct ones.
    ASSERT_EQ(found.size(), target.groups.size());
    bars::find_options every_core;
    every_core.workers = 0;
    // Threads split the work, not the result.
    const std::vector<bars::found_group> threaded = bars::find_bar_groups(image, every_core);
    // Has to hold before the loop below uses one index for both lists.
    ASSERT_EQ(threaded.size(), found.size());
    for (size_t i = 0; i < found.size(); ++i) {
      // Compared exactly, not with a tolerance: both the order of the groups and the last bit of
      // their values must be the same for any split. A floating-point sum added up in the order
      // the threads finish would fail here.
      EXPECT_EQ(threaded[i].centre_x, found[i].centre_x);
      EXPECT_EQ(threaded[i].cycles_per_pixel, found[i].cycles_per_pixel);
    }

    bars::measure_options on_every_core;
    on_every_core.workers = 0;
    // Filled in the order of target.groups, whatever order the search returned. The measuring loop
    // below relies on this when it pairs measured[i] with target.groups[i].
    std::vector<bars::found_group> matched;
    for (const bars::found_group& drawn : target.groups) {
      // Matched by place and direction alone; bar count, polarity, frequency and width are left to
      // the checks below, so a wrong one is reported as such and not as a missing group.
      std::optional<bars::found_group> hit;
      for (const bars::found_group& g : found)
        if (std::hypot(g.centre_x - drawn.centre_x, g.centre_y - drawn.centre_y) < 0.25 * drawn.length &&
            angle_between(g.angle_deg, drawn.angle_deg) < 0.5)
          hit = g;
      // Fatal because hit is dereferenced in the next lines.
      ASSERT_TRUE(hit) << drawn.bars << " bars at " << drawn.angle_deg << " degrees, f "
                       << drawn.cycles_per_pixel;
      EXPECT_EQ(hit->bars, drawn.bars);
      EXPECT_EQ(hit->polarity, drawn.polarity);
      // A relative tolerance, the same half per cent at each frequency: 0.0398 to 0.0402 for a
      // group drawn at 0.04.
      EXPECT_NEAR(hit->cycles_per_pixel / drawn.cycles_per_pixel, 1.0, 0.005);
      // The width runs along the bars and is set by their blurred ends, hence a tolerance ten
      // times wider than the frequency's.
      EXPECT_NEAR(hit->width, drawn.width, 0.05 * drawn.width);
      matched.push_back(*hit);
    }

    // Measures the groups as found, not as drawn, so errors of the search go into the estimates
    // just as they would with a real image.
    const std::vector<bars::measured_group> measured =
        bars::measure_bar_groups(image, matched, on_every_core);
    for (size_t i = 0; i < measured.size(); ++i) {
      const bars::measured_group& m = measured[i];
      ASSERT_TRUE(m.estimates.measured) << m.estimates.why;
      // No level rectangles and no object modulation are given in these options, so the levels
      // have to come from the image itself.
      EXPECT_EQ(m.levels.source, "image");
      // The tolerance is a tenth of the noise setting 0.01, so a level read from a few pixels
      // would not pass; it takes an average over many.
      EXPECT_NEAR(m.levels.bright, kBright, 1e-3);
      EXPECT_NEAR(m.levels.dark, kDark, 1e-3);
      const core::bar_group_estimates truth =
          exact(target.groups[i].cycles_per_pixel, target.groups[i].bars, target.groups[i].polarity);
      expect_within(m.estimates.peak_to_valley, truth.peak_to_valley, "peak to valley", m.group);
      expect_within(m.estimates.fundamental, truth.fundamental, "fundamental", m.group);
      // The fitted fundamental puts the centre on the drawn one across the bars; the bars' ends
      // put it along them.
      const double a = target.groups[i].angle_deg * kPi / 180.0;
      // The offset is turned into the group's own axes: the first projection is across the bars,
      // the second along them. At 90 degrees the first is dy and the second -dx.
      const double dx = m.group.centre_x - target.groups[i].centre_x,
                   dy = m.group.centre_y - target.groups[i].centre_y;
      EXPECT_NEAR(dx * std::cos(a) + dy * std::sin(a), 0.0, 0.05);
      EXPECT_NEAR(-dx * std::sin(a) + dy * std::cos(a), 0.0, 0.5);
    }
  }
}

// Given rectangles: without a frequency it is measured in the rectangle, with one it is taken as
// given; levels from two given rectangles or from a given object modulation.
TEST(BarGroups, RegionsAreMeasuredWhereGiven) {
  // Without noise the two ways of giving the levels are compared by their systematic error alone.
  const bars::target_layout layout = closed_loop_spec(0.0, core::bar_polarity::dark_bars);
  const bars::bar_target target = bars::render_bar_target(layout, kMtf);
  const bars::image_view image{target.value, target.width, target.height};
  bars::measure_options by_regions;
  // The full 1.0, because the rectangles below already take just the middle 0.6 of the bars'
  // length.
  by_regions.central_fraction = 1.0;
  // With dark bars the ground is the bright level. The 40 pixel square is centred 60 pixels in
  // from the bottom right corner, so it ends 40 pixels short of the image's edges.
  by_regions.bright_region = region(target.width - 60.0, target.height - 60.0, 40, 40, 0);  // ground
  // Turned by 30 degrees to exercise a tilted level rectangle. Its corners reach about 28 pixels
  // from the centre (20 times the root of 2), and the patch has to cover that.
  by_regions.dark_region = region(target.patch.x, target.patch.y, 40, 40, 30);
  bars::measure_options by_modulation;
  by_modulation.central_fraction = 1.0;
  // Gives a ratio and no levels: the contrasts are then scaled by the known 0.6 of the object.
  by_modulation.object_modulation = kChartModulation;
  for (const bars::found_group& drawn : target.groups) {
    const double period = 1.0 / drawn.cycles_per_pixel;
    // Across the bars the rectangle is one period longer than the group, half a period of ground
    // at each end; along them it keeps the middle 0.6, clear of the blurred bar ends.
    const bars::group_region unknown =
        region(drawn.centre_x, drawn.centre_y, drawn.length + period, 0.6 * drawn.width, drawn.angle_deg);
    const std::optional<bars::found_group> seen = bars::group_in_region(image, unknown);
    ASSERT_TRUE(seen) << drawn.bars << " " << drawn.angle_deg << " " << drawn.cycles_per_pixel;
    EXPECT_EQ(seen->bars, drawn.bars);
    EXPECT_NEAR(seen->cycles_per_pixel / drawn.cycles_per_pixel, 1.0, 0.005);
    EXPECT_EQ(seen->polarity, drawn.polarity);

    bars::group_region known = unknown;
    // Starts from the same rectangle, so the two results differ by what is given and not by where
    // it is measured.
    known.cycles_per_pixel = drawn.cycles_per_pixel;
    known.bars = drawn.bars;
    const std::optional<bars::found_group> given = bars::group_in_region(image, known);
    ASSERT_TRUE(given);
    // Exact, since given values must be passed through and not refined by a fit. The centre and
    // the width likewise stay those of the rectangle; the polarity is not given and still has to
    // be read from the image.
    EXPECT_EQ(given->cycles_per_pixel, drawn.cycles_per_pixel);
    EXPECT_EQ(given->centre_x, drawn.centre_x);
    EXPECT_EQ(given->width, 0.6 * drawn.width);
    EXPECT_EQ(given->polarity, drawn.polarity);
    const core::bar_group_estimates truth = exact(drawn.cycles_per_pixel, drawn.bars, drawn.polarity);
    // Both sources of the levels must lead to the same contrasts, so one truth serves for the two.
    for (const bars::measure_options& options : {by_regions, by_modulation}) {
      const bars::measured_group m = bars::measure_bar_group(image, *given, options);
      ASSERT_TRUE(m.estimates.measured) << m.estimates.why;
      // Worked out from the two level rectangles in the first pass, handed back from the options
      // in the second.
      EXPECT_NEAR(m.chart_modulation, kChartModulation, 1e-4);
      expect_within(m.estimates.peak_to_valley, truth.peak_to_valley, "peak to valley", m.group);
      expect_within(m.estimates.fundamental, truth.fundamental, "fundamental", m.group);
    }
    EXPECT_EQ(bars::measure_bar_group(image, *given, by_regions).levels.source, "regions");
  }
}

// USAF-like bars of five widths, at the default aspect, are found as well.
TEST(BarGroups, ShortBarsAreFound) {
  // Bar length, polarity and seed are left at their defaults; the periods run from about 33 pixels
  // at 0.03 down to 5.6 at 0.18.
  bars::target_layout layout;
  layout.width = 900;
  layout.height = 500;
  layout.noise = 0.01;
  for (double f : {0.03, 0.05, 0.08, 0.12, 0.18})
    for (double angle : {0.0, 90.0}) layout.groups.push_back({f, 3, angle});
  const bars::bar_target target = bars::render_bar_target(layout, kMtf);
  const std::vector<bars::found_group> found =
      bars::find_bar_groups({target.value, target.width, target.height});
  ASSERT_EQ(found.size(), target.groups.size());
  for (const bars::found_group& drawn : target.groups) {
    // Counted rather than stopped at the first match, so a group reported twice fails as well as a
    // missed one. The angle may be off by 1 degree here, against 0.5 for the long bars, which fix
    // the direction better.
    int hits = 0;
    for (const bars::found_group& g : found)
      if (std::hypot(g.centre_x - drawn.centre_x, g.centre_y - drawn.centre_y) < 0.25 * drawn.length &&
          angle_between(g.angle_deg, drawn.angle_deg) < 1.0 && g.bars == 3 &&
          std::fabs(g.cycles_per_pixel / drawn.cycles_per_pixel - 1.0) < 0.005)
        ++hits;
    EXPECT_EQ(hits, 1) << drawn.angle_deg << " degrees, f " << drawn.cycles_per_pixel;
  }
}

// Text, numerals, squares, edges and noise: no group.
TEST(BarGroups, NothingPeriodicIsNoGroup) {
  // A 5 x 7 font, one string a glyph's rows from the top.
  struct glyph {
    char c;
    // Seven rows of five characters, "1" for a dark cell.
    const char* rows[7];
  };
  constexpr glyph kFont[] = {
      {'0', {"01110", "10001", "10011", "10101", "11001", "10001", "01110"}},
      {'1', {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
      {'2', {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}},
      {'3', {"11111", "00010", "00100", "00010", "00001", "10001", "01110"}},
      {'4', {"00010", "00110", "01010", "10010", "11111", "00010", "00010"}},
      {'5', {"11111", "10000", "11110", "00001", "00001", "10001", "01110"}},
      {'6', {"00110", "01000", "10000", "11110", "10001", "10001", "01110"}},
      {'7', {"11111", "00001", "00010", "00100", "01000", "01000", "01000"}},
      {'8', {"01110", "10001", "10001", "01110", "10001", "10001", "01110"}},
      {'9', {"01110", "10001", "10001", "01111", "00001", "00010", "01100"}},
      {'E', {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
      {'L', {"10000", "10000", "10000", "10000", "10000", "10000", "11111"}},
      {'M', {"10001", "11011", "10101", "10101", "10001", "10001", "10001"}},
      {'N', {"10001", "10001", "11001", "10101", "10011", "10001", "10001"}},
      {'T', {"11111", "00100", "00100", "00100", "00100", "00100", "00100"}},
      {'G', {"01110", "10001", "10000", "10111", "10001", "10001", "01111"}},
      {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
      {'O', {"01110", "10001", "10001", "10001", "10001", "10001", "01110"}},
      {'U', {"10001", "10001", "10001", "10001", "10001", "10001", "01110"}},
      {'P', {"11110", "10001", "10001", "11110", "10000", "10000", "10000"}},
      {'S', {"01111", "10000", "10000", "01110", "00001", "00001", "11110"}},
      {'A', {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
      {'F', {"11111", "10000", "10000", "11110", "10000", "10000", "10000"}},
  };
  constexpr int32_t kWidth = 900, kHeight = 600;
  std::vector<double> sharp(static_cast<size_t>(kWidth) * kHeight, kBright);
  // Clips to the image and paints over what is there, so the order of the calls below matters.
  const auto fill = [&](int32_t x0, int32_t y0, int32_t w, int32_t h, double v) {
    for (int32_t y = std::max(0, y0); y < std::min(kHeight, y0 + h); ++y)
      for (int32_t x = std::max(0, x0); x < std::min(kWidth, x0 + w); ++x)
        sharp[static_cast<size_t>(y) * kWidth + x] = v;
  };
  // Each character advances by six cells, five for the glyph and one blank: 24 pixels at scale 4.
  // One without a glyph, such as the blank, draws nothing but still advances.
  const auto text = [&](const char* s, int32_t x, int32_t y, int32_t scale) {
    for (; *s; ++s, x += 6 * scale)
      for (const glyph& g : kFont)
        if (g.c == *s)
          for (int32_t r = 0; r < 7; ++r)
            for (int32_t c = 0; c < 5; ++c)
              if (g.rows[r][c] == '1') fill(x + c * scale, y + r * scale, scale, scale, kDark);
  };
  text("USAF 1951", 20, 20, 4);
  // The letter E is a near miss for a three-bar group: dark rows 0, 3 and 6 repeat every 3 cells,
  // here 9 pixels or 0.11 cycles per pixel, well within the frequencies the other tests use.
  text("GROUP 2 ELEMENT 3", 20, 70, 3);
  text("0123456789", 20, 110, 5);
  text("MEASUREMENT", 20, 180, 2);
  text("5 6 7 8 9", 20, 220, 6);
  // Squares 90 pixels apart but 20, 35, 50 and 65 wide: evenly spaced starts without the equal
  // bars and gaps of a group.
  for (int32_t i = 0; i < 4; ++i) fill(30 + 90 * i, 300, 20 + 15 * i, 20 + 15 * i, kDark);
  fill(30, 420, 140, 140, kDark);
  fill(650, 0, 250, 600, kDark);  // an edge down the image
  // Has to follow the dark area it lies in, which would otherwise paint over it.
  fill(700, 200, 60, 60, kBright);
  // An edge at 20 degrees.
  for (int32_t y = 380; y < kHeight; ++y)
    for (int32_t x = 250; x < 600; ++x)
      if ((x - 250) * std::sin(20.0 * kPi / 180.0) > (y - 380) * std::cos(20.0 * kPi / 180.0))
        sharp[static_cast<size_t>(y) * kWidth + x] = kDark;
  // A 3 x 3 box blur, then noise.
  std::vector<float> image(sharp.size());
  // A fixed start value gives the same noise in each run, so a failure can be repeated.
  uint64_t state = 12345;
  const auto uniform = [&state] {
    // Unsigned arithmetic wraps at 64 bits, which is the generator's modulus. Its low bits repeat
    // after short cycles, so the next line keeps the upper 53.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The added half keeps the result above 0, where the logarithm below would be infinite.
    return (static_cast<double>(state >> 11) + 0.5) * 0x1.0p-53;
  };
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      // Clamped coordinates repeat the border pixels, so the sum has nine terms at the edges too.
      // The blur turns a straight edge into the steps 0.8, 0.6, 0.4, 0.2.
      double sum = 0.0;
      for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
          sum += sharp[static_cast<size_t>(std::clamp(y + dy, 0, kHeight - 1)) * kWidth +
                       std::clamp(x + dx, 0, kWidth - 1)];
      // The Box-Muller transform: two uniform numbers give one normally distributed value, here
      // with standard deviation 0.01.
      const double noise = 0.01 * std::sqrt(-2.0 * std::log(uniform())) * std::cos(2.0 * kPi * uniform());
      image[static_cast<size_t>(y) * kWidth + x] = static_cast<float>(sum / 9.0 + noise);
    }
  const std::vector<bars::found_group> found = bars::find_bar_groups({image, kWidth, kHeight});
  // Non-fatal, so all false groups are listed with place and frequency; an empty result passes.
  for (const bars::found_group& g : found)
    ADD_FAILURE() << "a group of " << g.bars << " at " << g.centre_x << ", " << g.centre_y << ", f "
                  << g.cycles_per_pixel;
}

}  // namespace
