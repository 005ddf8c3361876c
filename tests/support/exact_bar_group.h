// The exact estimates of a group of bars as a closed-loop test knows them: the profile across
// infinitely long bars, the ground plus the object's Fourier series over a period of 4096 pixels,
// each term times M, sampled at an eighth of a pixel, measured by core::estimate_bar_group.
#pragma once

#include <cstdint>
#include <functional>

#include "core/bar_group_estimates.h"

// mtf: M at a frequency in cycles a pixel; f likewise; the bars at level dark (dark bars) or
// bright (light bars) on a ground of the other.
[[nodiscard]] core::bar_group_estimates exact_bar_group(const std::function<double(double)>& mtf, double f,
                                                        int32_t bars, core::bar_polarity polarity,
                                                        double bright, double dark);
