// The N-bar forward model: the profile of a group of N bars of one frequency (bar and gap of equal
// width, on a uniform ground) through an MTF, computed from the group's own spectrum times the
// MTF with no infinite-square-wave assumption, and measured by estimate_bar_group as an image's
// profile is, so a prediction and a measurement share one definition.
#pragma once

#include <cstdint>
#include <vector>

#include "core/bar_group_estimates.h"
#include "core/mtf_models.h"

namespace core {

// The integral over the spectrum stops where the model's envelope falls below this, and at the
// latest at kMostBarHarmonics times the group's frequency (the square-wave response's 100 odd
// harmonics reach 199 f).
inline constexpr double kBarSpectrumFloor = 1e-16;
inline constexpr double kMostBarHarmonics = 200.0;
// Samples a period of the predicted profile; the bars' and gaps' centres fall on samples.
inline constexpr int32_t kBarSamplesPerPeriod = 16;

// The profile's levels, linear in the MTF at the quadrature's nodes: level = ground - matrix * M,
// for dark bars (level 0) on a ground of 1, or ground 0 + matrix * M for bright bars (level 1).
// Made once for a group, it predicts the group through any model whose spectrum ends below
// highest_node.
struct bar_response_plan {
  bar_group_shape shape;  // centre 0
  double first = 0.0;     // the samples' positions, in mm when the frequency is in c/mm
  double step = 0.0;
  int32_t samples = 0;
  std::vector<double> node;    // the frequencies at which the MTF is taken
  std::vector<double> weight;  // each node's share of the profile at the centre
  std::vector<double> matrix;  // a row of node.size() for each sample up to the centre
  [[nodiscard]] double highest_node() const { return node.empty() ? 0.0 : node.back(); }
};

// The plan for the group; its spectrum reaches where model's envelope ends (see above).
[[nodiscard]] bar_response_plan plan_bar_response(const bar_group_shape& shape, const mtf_cascade& model);

// Whether model's spectrum ends inside the plan's nodes (or the plan reaches its cap).
[[nodiscard]] bool plan_covers(const bar_response_plan& plan, const mtf_cascade& model);

// The profile's levels at first + i * step.
[[nodiscard]] std::vector<double> bar_profile_levels(const bar_response_plan& plan, const mtf_cascade& model);

// The profile's levels at (i - half) step for i from 0 to 2 half, from the same nodes: a picture
// of the group wider than the plan's samples (the level bar_profile_levels gives at a sample).
[[nodiscard]] std::vector<double> bar_profile_window(const bar_response_plan& plan, const mtf_cascade& model,
                                                     double step, int32_t half);

// The group's two estimates through model (chart modulation 1).
[[nodiscard]] bar_group_estimates predicted_bar_estimates(const bar_response_plan& plan,
                                                          const mtf_cascade& model);

// Which of the two estimates a contrast is.
enum class bar_estimate_kind { peak_to_valley, fundamental };

[[nodiscard]] double estimate_value(const bar_group_estimates& e, bar_estimate_kind kind);

// One group's response through model: what bars-response prints.
struct bar_group_response {
  double mtf = 0.0;
  double square_wave = 0.0;
  bar_group_estimates estimates;
};

[[nodiscard]] bar_group_response bar_response(const mtf_cascade& model, double frequency, int32_t bars,
                                              bar_polarity polarity = bar_polarity::dark_bars);

}  // namespace core
