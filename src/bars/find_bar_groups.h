// Every group of bars in an image, without knowing the chart.
#pragma once

#include <cstdint>
#include <vector>

#include "bars/found_group.h"
#include "bars/image_view.h"

namespace bars {

struct find_options {
  int32_t workers = 1;  // threads; 0 for every core this process may run on
};

// Every group of three or more parallel bars (dark on bright or bright on dark) at any angle, with
// periods from about 4 pixels to a few hundred, sorted by frequency, then by position. Coarse to
// fine: on each level of a pyramid of halved images (the full image first, six levels) the
// gradient structure tensor summed over 8 x 8 blocks marks blocks whose gradients stand above the
// noise (12 times the level's median block) and are parallel (coherence above 0.55 once the
// noise's share is taken out); connected blocks of one orientation (within 20 degrees) make a
// candidate. Each candidate's profile across, on the full image, must hold a run of equally spaced
// bars (find_bar_chains), which refine_group then measures and checks (its two halves along the
// bars alike among them: the candidate's blocks need not line up with a small group's ends). One group found
// on two levels or from two candidates is kept once. Threads take candidates in turn; the result does not
// depend on their number. Memory: the pyramid, a third of the image in floats, and small maps.
[[nodiscard]] std::vector<found_group> find_bar_groups(image_view image, const find_options& options = {});

}  // namespace bars
