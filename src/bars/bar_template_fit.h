// The period and centre of a group of bars, fitted as a whole: N bars of equal width and gaps,
// blurred by a Gaussian of free width, over a level and a depth. Fitting the group's own finite
// shape keeps its ends from pulling the period, as they pull a spectral peak (by several per cent
// for three bars) or a fitted sinusoid.
#pragma once

#include <cstdint>
#include <span>

#include "core/bar_group_estimates.h"

namespace bars {

struct [[nodiscard]] template_fit {
  bool fitted = false;
  double centre = 0.0;  // same unit and origin as the samples' positions
  double period = 0.0;
  double blur = 0.0;      // the Gaussian's standard deviation
  double base = 0.0;      // the level outside the bars
  double depth = 0.0;     // the bars' level minus base: below 0 for dark bars
  double residual = 0.0;  // the residuals' root mean square
};

// Least squares over the samples (at[i], level[i]) within centre0 +- ((2 bars - 1) period0 / 4 +
// period0 / 2), from the start centre0, period0 (Levenberg-Marquardt over centre, period and the
// logarithm of the blur, level and depth solved linearly at each step).
template_fit fit_bar_template(std::span<const double> at, std::span<const double> level, int32_t bars,
                              double centre0, double period0);

// The fit again from start with the template's frequencies above band_limit (cycles per unit of
// the positions) taken out (centre within a sixteenth of a period, period within 3 %, blur, level
// and depth; one at a time by golden sections, three rounds), over the samples the fit saw: a sharp
// group in a band-limited image rings beside its edges as the plain template cannot, which pulls
// its period and leaves a residual of a few per cent.
template_fit fit_band_limited_template(std::span<const double> at, std::span<const double> level,
                                       int32_t bars, double centre0, const template_fit& start,
                                       double band_limit);

}  // namespace bars
