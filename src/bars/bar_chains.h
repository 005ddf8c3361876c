// Runs of equally spaced bars in a profile: what tells a bar group from text, squares and edges.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/bar_group_estimates.h"

namespace bars {

struct bar_chain {
  int32_t bars = 0;
  core::bar_polarity polarity = core::bar_polarity::dark_bars;
  double centre = 0.0;  // the profile's unit and origin
  double period = 0.0;
  double amplitude = 0.0;  // the bars' extremes against the gaps' (> 0)
};

// level[i] at first + i * step (no gaps), noise the standard deviation of one level. The
// profile, smoothed over two pixels, is searched for its extremes (alternating minima and maxima, each
// standing out from the last by six times the noise and 3 % of the profile's range), and those for runs of
// three or more of one kind, spaced evenly (each step within 20 % of the run's mean) with one of the other
// kind half way between each pair (within a quarter of the spacing), then kept when the group is one: flanked
// a period past its outer bars by the ground (brighter than the middle of bars and gaps for dark bars, darker
// for bright ones) and with bars as wide as its gaps (its mean over the whole periods between the outer bars
// within 12 % of the bars' swing of the middle). Positions are in pixels: a run of a period below 2.5 pixels
// is the ringing of a sharp edge near the Nyquist frequency, not bars, and is left out.
std::vector<bar_chain> find_bar_chains(std::span<const double> level, double first, double step,
                                       double noise);

}  // namespace bars
