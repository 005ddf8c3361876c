// The two contrasts of one group of bars, measured on a profile across the bars: the
// peak-to-valley modulation with the group's envelope taken out, and the fundamental's amplitude.
// A measured profile (from an image) and a predicted one (the N-bar forward model) go through the
// same routine, so a measurement and its prediction share one definition.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace core {

// Sample i lies at position first + i * step, in the unit whose inverse the frequency is given in
// (pixels for cycles per pixel, mm for c/mm). std_error is the standard error of each level (the
// spread along the bars over the root of their count), or empty for an exact profile.
struct bar_profile {
  std::span<const double> level;
  std::span<const double> std_error;
  double first = 0.0;
  double step = 1.0;
};

enum class bar_polarity { dark_bars, bright_bars };

// N bars of width 1 / (2 frequency) with gaps of the same width. centre is the middle of the
// group: the middle bar's centre for odd N, the middle gap's for even N.
struct bar_group_shape {
  double frequency = 0.0;
  int32_t bars = 0;
  double centre = 0.0;
  bar_polarity polarity = bar_polarity::dark_bars;
};

struct bar_estimate {
  double value = 0.0;
  double uncertainty = 0.0;  // one standard deviation, from the levels' standard errors
};

struct [[nodiscard]] bar_group_estimates {
  bool measured = false;
  std::string why;  // when not measured: one line
  // (Imax - Imin) / (Imax + Imin), Imax the mean level at the gaps' centres and Imin at the inner
  // bars' centres, each referred to the profile's mean over the period about it (the group's
  // envelope); sharp bars of either polarity read 1, reversed bars negative.
  bar_estimate peak_to_valley;
  // The fundamental's amplitude over the envelope at the centre, divided by 4/pi (a square wave's
  // fundamental), so that a long group through an MTF M reads M(f) itself.
  bar_estimate fundamental;
  double envelope_level = 0.0;  // the envelope at the centre: the group's mean level
  // Where the fitted fundamental puts the centre, relative to the given one (same unit); a
  // measurement refines its centre with it, since the estimates take the centre as exact.
  double centre_offset = 0.0;
};

// The fundamental is fitted with a quadratic envelope (a cosine and a sine at the group's
// frequency over c0 + c1 x + c2 x^2) by weighted least squares over the bars' extent, centre
// +- (2N - 1) / (4f).
// Both estimates are divided by chart_modulation, the modulation of the chart's own bars.
// Refused (measured false): fewer than three bars, a frequency or modulation not above 0, fewer
// than four samples a period, a profile that does not cover the group, or an envelope at or below
// zero.
bar_group_estimates estimate_bar_group(const bar_profile& profile, const bar_group_shape& shape,
                                       double chart_modulation = 1.0);

}  // namespace core
