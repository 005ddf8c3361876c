/*
 * Turns a rough group into a measured one, or rejects it. refine_group keeps a working geometry
 * that its steps change in place, so each step samples the image with what the last one found. The
 * ends come before the angle, because the phase strips have to lie on bars, and again after it,
 * because the axis along the bars has turned. A template fit then gives centre and period, and its
 * residual and the agreement of the two halves decide whether the group stands.
 */
#include "bars/group_refinement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "bars/bar_template_fit.h"
#include "bars/window_pixels.h"

namespace bars {

namespace {

constexpr double kPi = std::numbers::pi;

// A stride that keeps about sixteen pixels a period across (all pixels below a period of 32).
[[nodiscard]] int32_t stride_for(double period) {
  return std::max<int32_t>(1, static_cast<int32_t>(period / 16.0));
}

struct geometry {
  double cx, cy, angle, period, half_along;
};

[[nodiscard]] profile_window window_of(const geometry& g, double half_across, double along_at,
                                       double half_along) {
  return {g.cx - std::sin(g.angle) * along_at, g.cy + std::cos(g.angle) * along_at, g.angle, half_across,
          half_along};
}

}  // namespace

// Gathers the sums in one pass and takes the mean out afterwards, since the sum of (v - mean) cos
// is svc - mean sc. Otherwise a window that cuts a period short would let the mean level into the
// phase. At a period of 20, a maximum at t = 5 gives pi / 2. f must be above 0; a window without
// pixels gives 0, just like a maximum at the centre.
double fundamental_phase(image_view image, const profile_window& window, double f) {
  const double omega = 2.0 * kPi * f;
  double sv = 0.0, sc = 0.0, ss = 0.0, svc = 0.0, svs = 0.0, n = 0.0;
  for_window_pixels(image, window, stride_for(1.0 / f), [&](int32_t, int32_t, double t, double, float v) {
    const double c = std::cos(omega * t), s = std::sin(omega * t);
    sv += v;
    sc += c;
    ss += s;
    svc += v * c;
    svs += v * s;
    n += 1.0;
  });
  if (n == 0.0) return 0.0;
  const double mean = sv / n;
  return std::atan2(svs - mean * ss, svc - mean * sc);
}

std::optional<found_group> refine_group(image_view image, const found_group& start, double half_along,
                                        double noise) {
  const int32_t bars = start.bars;
  const bool dark = start.polarity == core::bar_polarity::dark_bars;
  geometry g{start.centre_x, start.centre_y, start.angle_deg * kPi / 180.0, 1.0 / start.cycles_per_pixel,
             half_along};
  // Bars and gaps are half a period wide: 3 bars at a period of 20 reach 5 x 20 / 4 = 25 to either
  // side. The period is read at the time of the call.
  const auto half_extent = [&] { return (2.0 * bars - 1.0) * g.period / 4.0; };

  // The angle: a tilt eps moves the bars across by -s sin(eps) at s along them.
  const auto refine_angle = [&] {
    const double h = g.half_along;
    // The strips cover 0.1 h to 0.8 h on either side, clear of each other and of the uncertain
    // ends.
    const double s1 = -0.45 * h, s2 = 0.45 * h;
    const double f = 1.0 / g.period;
    const double p1 = fundamental_phase(image, window_of(g, half_extent(), s1, 0.35 * h), f);
    const double p2 = fundamental_phase(image, window_of(g, half_extent(), s2, 0.35 * h), f);
    double d = p2 - p1;
    while (d > kPi) d -= 2.0 * kPi;
    while (d < -kPi) d += 2.0 * kPi;
    // A shift beyond half a period cannot be told from a smaller one the other way. At a period of
    // 20 and h = 100, d = 0.314 is a shift of 1 pixel over 90, a turn of 0.64 degrees; the clamp
    // limits one step to 30.
    const double shift = d / (2.0 * kPi * f);  // the phase is 2 pi f times a maximum's place
    g.angle -= std::asin(std::clamp(shift / (s2 - s1), -0.5, 0.5));
  };

  // The bars' ends: the fundamental's amplitude along them.
  const auto find_ends = [&] {
    const double omega = 2.0 * kPi / g.period;
    const double reach = g.half_along + g.period;
    const double bin = std::max(1.0, g.period / 8.0);
    const auto bins = static_cast<size_t>(std::ceil(2.0 * reach / bin));
    std::vector<std::array<double, 6>> acc(bins, std::array<double, 6>{});
    for_window_pixels(image, window_of(g, half_extent(), 0.0, reach), stride_for(g.period),
                      [&](int32_t, int32_t, double t, double s, float v) {
                        const auto j = std::min(bins - 1, static_cast<size_t>((s + reach) / bin));
                        const double c = std::cos(omega * t), sn = std::sin(omega * t);
                        auto& a = acc[j];
                        a[0] += v, a[1] += c, a[2] += sn, a[3] += v * c, a[4] += v * sn, a[5] += 1.0;
                      });
    std::vector<double> amplitude(bins, 0.0);
    for (size_t j = 0; j < bins; ++j) {
      const auto& a = acc[j];
      // Too few pixels could fake an amplitude, so such a bin stays at 0.
      if (a[5] < 4.0) continue;
      const double mean = a[0] / a[5];
      amplitude[j] = std::hypot(a[3] - mean * a[1], a[4] - mean * a[2]) / a[5];
    }
    std::vector<double> sorted = amplitude;
    std::sort(sorted.begin(), sorted.end());
    // Close to the 80th percentile, so that one strong bin among many does not set the threshold:
    // of 10 bins it is the ninth smallest.
    const double plateau = sorted[sorted.size() * 8 / 10];
    const double threshold = 0.5 * plateau;
    size_t peak = static_cast<size_t>(reach / bin);  // the bin at the start's centre
    if (peak >= bins || amplitude[peak] < threshold)
      peak = static_cast<size_t>(std::max_element(amplitude.begin(), amplitude.end()) - amplitude.begin());
    // The run grows outwards from the peak and stops at the first weak bin, which leaves out a
    // second group further along the same line.
    size_t a = peak, b = peak;
    while (a > 0 && amplitude[a - 1] >= threshold) --a;
    while (b + 1 < bins && amplitude[b + 1] >= threshold) ++b;
    const auto crossing = [&](size_t inside, size_t outside) {
      const double pos_in = (static_cast<double>(inside) + 0.5) * bin - reach;
      const double pos_out = (static_cast<double>(outside) + 0.5) * bin - reach;
      const double ai = amplitude[inside], ao = amplitude[outside];
      // Linear between bin centres: 0.8 inside and 0.2 outside cross a threshold of 0.5 halfway.
      return pos_in + (pos_out - pos_in) * (ai - threshold) / std::max(ai - ao, 1e-30);
    };
    const double lo = a > 0 ? crossing(a, a - 1) : -reach;
    const double hi = b + 1 < bins ? crossing(b, b + 1) : reach;
    const double mid = (lo + hi) / 2.0;
    g.cx -= std::sin(g.angle) * mid;
    g.cy += std::cos(g.angle) * mid;
    g.half_along = (hi - lo) / 2.0;
  };
  find_ends();
  refine_angle();
  refine_angle();
  find_ends();
  if (2.0 * g.half_along < 1.5 * g.period) return std::nullopt;

  // Centre and period: the template over the bars' middle, from a fine plain-mean profile.
  {
    const double step = std::max(0.125, g.period / 32.0);
    const double half_across = half_extent() + 0.75 * g.period;
    const auto bins = static_cast<size_t>(std::ceil(2.0 * half_across / step)) + 1;
    std::vector<double> sum(bins, 0.0), at_sum(bins, 0.0), count(bins, 0.0);
    std::vector<double> half_sum(2 * bins, 0.0), half_count(2 * bins, 0.0);
    for_window_pixels(image, window_of(g, half_across, 0.0, 0.6 * g.half_along), stride_for(g.period),
                      [&](int32_t, int32_t, double t, double s, float v) {
                        const auto j = std::min(bins - 1, static_cast<size_t>((t + half_across) / step));
                        sum[j] += v, at_sum[j] += t, count[j] += 1.0;
                        const size_t h = s < 0.0 ? j : bins + j;
                        half_sum[h] += v, half_count[h] += 1.0;
                      });
    std::vector<double> at, level;
    for (size_t j = 0; j < bins; ++j) {
      if (count[j] == 0.0) continue;
      // The pixels' mean position, not the bin's centre, so that uneven filling does not shift the
      // profile; empty bins are left out.
      at.push_back(at_sum[j] / count[j]);
      level.push_back(sum[j] / count[j]);
    }
    template_fit fit = fit_bar_template(at, level, bars, 0.0, g.period);
    if (!fit.fitted || std::fabs(fit.period / g.period - 1.0) > 0.25 || (fit.depth < 0.0) != dark)
      return std::nullopt;
    // The group's own shape fits to within its noise: text's strokes and gaps are not of one width.
    double variance = 0.0;  // the noise's mean square over the bins
    for (double n : count)
      if (n > 0.0) variance += noise * noise / n;
    variance /= static_cast<double>(at.size());
    // With a depth of 1 and a bin noise of 0.01 the bound is hypot(0.02, 0.015) = 0.025.
    const double bound = std::hypot(0.02 * fit.depth, 1.5 * std::sqrt(variance));
    if (fit.residual > bound) {
      // A band-limited image (no aliasing) rings beside sharp bars: the template as the pixels'
      // Nyquist square limits it along this direction is the group's shape then.
      const double nyquist = 0.5 / std::max(std::fabs(std::cos(g.angle)), std::fabs(std::sin(g.angle)));
      // nyquist is 0.5 cycles per pixel at 0 degrees and 0.707 at 45. This fit replaces the plain
      // one, so the depth, centre and period used below are its own.
      fit = fit_band_limited_template(at, level, bars, 0.0, fit, nyquist);
      if (fit.residual > bound) return std::nullopt;
    }
    // Bars are the same all along: the two halves' profiles agree (a letter's stem is in one).
    double square = 0.0, compared = 0.0, half_pixels = 0.0;
    for (size_t j = 0; j < bins; ++j) {
      if (half_count[j] == 0.0 || half_count[bins + j] == 0.0) continue;
      const double d = half_sum[j] / half_count[j] - half_sum[bins + j] / half_count[bins + j];
      square += d * d;
      compared += 1.0;
      half_pixels += std::min(half_count[j], half_count[bins + j]);
    }
    if (compared > 0.0) {
      // A difference of two means of n pixels has a variance of 2 noise^2 / n, with n =
      // half_pixels / compared: 400 pixels over 50 bins are 8 a bin, which gives half of one
      // pixel's noise.
      const double half_noise = noise * std::sqrt(2.0 * compared / std::max(half_pixels, 1.0));
      if (std::sqrt(square / compared) > 0.05 * std::fabs(fit.depth) + 3.0 * half_noise) return std::nullopt;
    }
    g.cx += std::cos(g.angle) * fit.centre;
    g.cy += std::sin(g.angle) * fit.centre;
    g.period = fit.period;
  }

  // Bars and polarity pass through from start; the other fields are overwritten below.
  found_group out = start;
  out.centre_x = g.cx;
  out.centre_y = g.cy;
  double deg = g.angle * 180.0 / kPi;
  while (deg <= -90.0) deg += 180.0;
  while (deg > 90.0) deg -= 180.0;
  out.angle_deg = deg;
  out.cycles_per_pixel = 1.0 / g.period;
  out.length = (2.0 * bars - 1.0) * g.period / 2.0;
  out.width = 2.0 * g.half_along;
  return out;
}

}  // namespace bars
