// From a group's rough geometry (a chain in a coarse profile) to its measured geometry on the full
// image: orientation, extent along the bars, centre and period.
#pragma once

#include <optional>

#include "bars/binned_profile.h"
#include "bars/found_group.h"
#include "bars/image_view.h"

namespace bars {

// start: centre, angle, bars, polarity and a rough frequency; half_along bounds the search along
// the bars (from the centre); noise is one pixel's standard deviation. In turn: the bars' ends
// where the fundamental's amplitude along them falls to half its plateau, the angle twice from the
// fundamental's phase in two strips along the bars (a tilt shifts one against the other), the ends
// again, then centre and period by fit_bar_template over the middle 60 % of the bars. Nothing when
// the group does not hold up: the fit fails or moves the period by more than a quarter, the bars
// are shorter than three bar widths, they turn out of the other polarity, the template misses the
// profile by more than 2 % of the bars' depth and 1.5 times the noise of its bins together both as
// it is and as the pixels' band limit along the angle rings it (band_limited_residual; text's
// strokes are not as wide as the gaps between them), or the profiles of the two halves along the
// bars differ by more than 5 % of the depth beyond three times their noise (a letter's stem lies in
// one of them).
[[nodiscard]] std::optional<found_group> refine_group(image_view image, const found_group& start,
                                                      double half_along, double noise);

// The fundamental's phase (radians) of the window's pixels across, at frequency f, relative to the
// window's centre: 0 when a maximum lies there.
[[nodiscard]] double fundamental_phase(image_view image, const profile_window& window, double f);

}  // namespace bars
