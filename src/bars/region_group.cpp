#include "bars/region_group.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "bars/bar_chains.h"
#include "bars/bar_template_fit.h"
#include "bars/binned_profile.h"
#include "bars/group_refinement.h"

namespace bars {

std::optional<found_group> group_in_region(image_view image, const group_region& region) {
  if (!(region.width > 0.0 && region.height > 0.0)) return std::nullopt;
  found_group g;
  g.centre_x = region.x;
  g.centre_y = region.y;
  double a = region.angle_deg;
  while (a <= -90.0) a += 180.0;
  while (a > 90.0) a -= 180.0;
  g.angle_deg = a;
  g.length = region.width;
  g.width = region.height;
  const profile_window window{region.x, region.y, a * std::numbers::pi / 180.0, region.width / 2.0,
                              region.height / 2.0};

  if (region.cycles_per_pixel && region.bars) {
    g.cycles_per_pixel = *region.cycles_per_pixel;
    g.bars = *region.bars;
    // A maximum at the centre is a gap of an even group of dark bars, a bar of an odd one of bright.
    const double phase = fundamental_phase(image, window, g.cycles_per_pixel);
    const bool maximum = std::cos(phase) > 0.0;
    g.polarity =
        maximum == (g.bars % 2 == 1) ? core::bar_polarity::bright_bars : core::bar_polarity::dark_bars;
    return g;
  }

  // The run of bars must lie in the rectangle, but its flanks (the ground a period past its outer
  // bars) are looked for beyond it.
  profile_window wider = window;
  wider.half_across = 0.75 * region.width;
  binned_profile profile = bin_profile(image, wider, 0.25);
  if (profile.level.empty()) profile = bin_profile(image, window, 0.25);
  if (profile.level.size() < 8) return std::nullopt;
  double noise = 0.0;
  for (double e : profile.std_error) noise = std::max(noise, e);
  std::optional<bar_chain> best;
  for (const bar_chain& c : find_bar_chains(profile.level, profile.first, profile.step, noise)) {
    const double reach = (2.0 * c.bars - 1.0) * c.period / 4.0;
    if (std::fabs(c.centre) + reach > region.width / 2.0 + c.period / 4.0) continue;
    if (!best || c.bars > best->bars || (c.bars == best->bars && c.amplitude > best->amplitude)) best = c;
  }
  if (!best) return std::nullopt;
  g.bars = region.bars.value_or(best->bars);
  g.polarity = best->polarity;
  if (region.cycles_per_pixel) {
    g.cycles_per_pixel = *region.cycles_per_pixel;
    return g;
  }
  std::vector<double> at(profile.level.size());
  for (size_t i = 0; i < at.size(); ++i) at[i] = profile.first + profile.step * static_cast<double>(i);
  const template_fit fit = fit_bar_template(at, profile.level, g.bars, best->centre, best->period);
  g.cycles_per_pixel = 1.0 / (fit.fitted ? fit.period : best->period);
  return g;
}

}  // namespace bars
