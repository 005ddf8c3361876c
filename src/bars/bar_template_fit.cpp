/*
 * Fits a row of equal bars to level samples in two stages that share one linear step.
 * fit_bar_template searches centre, period and blur by damped least squares on a shape built from
 * error functions; fit_band_limited_template starts from such a result and searches the same three
 * on a shape built from frequencies below a limit. Both pick their samples with samples_near, and
 * for every trial shape fit_base_and_depth solves the other two unknowns directly, so neither
 * search has to step in base or depth. The second stage needs a start whose fitted flag is set and
 * otherwise hands it back unchanged.
 */
#include "bars/bar_template_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace bars {

namespace {

// The blur is kept as its logarithm, so whatever step the solver adds, exp turns it back into a
// positive width.
struct parameters {
  double centre, period, log_blur;
};

// The best base and depth of level = base + depth shape by least squares: r holds the shape on
// entry and the residuals on return; their sum of squares returned.
double fit_base_and_depth(std::span<double> r, std::span<const double> level, double* base = nullptr,
                          double* depth = nullptr) {
  const size_t n = r.size();
  double s1 = 0.0, st = 0.0, stt = 0.0, sy = 0.0, sty = 0.0;
  for (size_t i = 0; i < n; ++i) {
    s1 += 1.0;
    st += r[i];
    stt += r[i] * r[i];
    sy += level[i];
    sty += r[i] * level[i];
  }
  // Shape 0, 0, 1, 1 against level 10, 10, 4, 4 gives the sums 4, 2, 2, 28, 8, so det = 4, base =
  // (56 - 16) / 4 = 10 and depth = (32 - 56) / 4 = -6.
  const double det = s1 * stt - st * st;
  double b0 = sy / s1, b1 = 0.0;
  // A shape equal at all samples cannot be told from the base: det is then 0 up to rounding, and
  // the mean level with depth 0 is used instead of a division by it.
  if (std::fabs(det) > 1e-12 * s1 * stt) {
    b0 = (stt * sy - st * sty) / det;
    b1 = (s1 * sty - st * sy) / det;
  }
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i) {
    r[i] = level[i] - b0 - b1 * r[i];
    sum += r[i] * r[i];
  }
  if (base) *base = b0;
  if (depth) *depth = b1;
  return sum;
}

// The residuals of the best level and depth for these parameters; their sum of squares returned.
double residuals(std::span<const double> at, std::span<const double> level, int32_t bars, const parameters& q,
                 std::vector<double>& r, double* base = nullptr, double* depth = nullptr) {
  const double blur = std::exp(q.log_blur);
  const double scale = 1.0 / (blur * std::numbers::sqrt2);
  const size_t n = at.size();
  r.resize(n);
  for (size_t i = 0; i < n; ++i) {
    double shape = 0.0;
    for (int32_t j = 0; j < bars; ++j) {
      // The middles lie evenly about the centre: at -1, 0 and +1 periods for 3 bars, at -0.5 and
      // +0.5 for 2.
      const double mid = q.centre + (j - (bars - 1) / 2.0) * q.period;
      const double a = mid - q.period / 4.0, b = mid + q.period / 4.0;
      // A box blurred by a Gaussian is the difference of two error functions, one per edge; the
      // root of 2 in scale converts the standard deviation to erf's argument.
      shape += 0.5 * (std::erf((at[i] - a) * scale) - std::erf((at[i] - b) * scale));
    }
    r[i] = shape;
  }
  return fit_base_and_depth(r, level, base, depth);
}

// The samples within reach of centre0 that fit_bar_template fits.
void samples_near(std::span<const double> at_all, std::span<const double> level_all, int32_t bars,
                  double centre0, double period0, std::vector<double>& at, std::vector<double>& level) {
  // The outer bars' edges plus half a period: 3 bars of period 8 end 10 from the centre, so the
  // reach is 14.
  const double reach = (2.0 * bars - 1.0) * period0 / 4.0 + period0 / 2.0;
  for (size_t i = 0; i < at_all.size(); ++i) {
    if (std::fabs(at_all[i] - centre0) > reach) continue;
    at.push_back(at_all[i]);
    level.push_back(level_all[i]);
  }
}

// The root mean square of level - base - depth shape, base and depth by least squares.
[[nodiscard]] double linear_residual(std::span<const double> shape, std::span<const double> level) {
  std::vector<double> r(shape.begin(), shape.end());
  return std::sqrt(fit_base_and_depth(r, level) / static_cast<double>(r.size()));
}

}  // namespace

template_fit fit_band_limited_template(std::span<const double> at_all, std::span<const double> level_all,
                                       int32_t bars, double centre0, const template_fit& start,
                                       double band_limit) {
  std::vector<double> at, level;
  samples_near(at_all, level_all, bars, centre0, start.period, at, level);
  if (at.size() < 8 || !(band_limit > 0.0) || !start.fitted) return start;
  constexpr double kPi = std::numbers::pi;
  double far = 0.0;
  // The extra period leaves room for the centre to move during the search.
  for (double t : at) far = std::max(far, std::fabs(t - start.centre) + start.period);
  // The template's transform: bars of width P / 2 (a sinc), N of them P apart (a Dirichlet sum),
  // through the Gaussian; the shape is its cosine integral up to the band limit, by the midpoint
  // rule on steps fine against both the transform's and the cosine's wiggles.
  const auto nodes = static_cast<size_t>(std::ceil(4.0 * band_limit * (far + bars * start.period))) + 16;
  // The node count keeps the cosine below a quarter turn per step. With band_limit 0.25, far 22
  // and 3 bars of period 8 it is 46 + 16 = 62. It is fixed before the search, so all trials are
  // compared on the same grid.
  const double df = band_limit / static_cast<double>(nodes);
  std::vector<double> weight(nodes), shape(at.size());
  template_fit q = start;
  const auto residual_of = [&](const template_fit& t) {
    const double w = t.period / 2.0;
    for (size_t k = 0; k < nodes; ++k) {
      // Midpoints start half a step up, so f is never 0 and the sinc below never becomes 0 / 0.
      const double f = (static_cast<double>(k) + 0.5) * df;
      const double x = f * w, y = f * t.period;
      const double s = std::sin(kPi * y);
      // At whole y both sines vanish, so the ratio's limit is taken: 3 bars at y = 1 give 3 * (-1)
      // / (-1) = 3.
      const double dirichlet = std::fabs(s) < 1e-9 ? bars * std::cos(kPi * bars * y) / std::cos(kPi * y)
                                                   : std::sin(kPi * bars * y) / s;
      weight[k] = 2.0 * df * w * std::sin(kPi * x) / (kPi * x) * dirichlet *
                  std::exp(-2.0 * kPi * kPi * t.blur * t.blur * f * f);
    }
    for (size_t i = 0; i < at.size(); ++i) {
      // cos(2 pi f_k d) by a turning phasor.
      const double d = at[i] - t.centre;
      const std::complex<double> turn = std::polar(1.0, 2.0 * kPi * df * d);
      std::complex<double> phasor = std::polar(1.0, kPi * df * d);
      double sum = 0.0;
      for (size_t k = 0; k < nodes; ++k, phasor *= turn) sum += weight[k] * phasor.real();
      shape[i] = sum;
    }
    return linear_residual(shape, level);
  };
  // Golden sections on one parameter at a time, from lo to hi, keeping the best.
  const auto search = [&](double template_fit::*field, double lo, double hi, bool logarithmic) {
    const auto value = [&](double x) { return logarithmic ? std::exp(x) : x; };
    if (logarithmic) lo = std::log(lo), hi = std::log(hi);
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    const auto at_x = [&](double x) {
      // Only one field changes; the other two stay at the values the earlier searches left in q.
      template_fit t = q;
      t.*field = value(x);
      return residual_of(t);
    };
    double x1 = hi - ratio * (hi - lo), x2 = lo + ratio * (hi - lo);
    double r1 = at_x(x1), r2 = at_x(x2);
    // Each cut reuses one of the two inner points, so it costs one new evaluation. From 0 to 1 the
    // points are 0.382 and 0.618; if the first is better, hi becomes 0.618 and the new point is
    // 0.236. After 14 cuts about 0.0012 of the interval is left.
    for (int i = 0; i < 14; ++i) {
      if (r1 < r2) {
        hi = x2, x2 = x1, r2 = r1;
        x1 = hi - ratio * (hi - lo);
        r1 = at_x(x1);
      } else {
        lo = x1, x1 = x2, r1 = r2;
        x2 = lo + ratio * (hi - lo);
        r2 = at_x(x2);
      }
    }
    q.*field = value(r1 < r2 ? x1 : x2);
    q.residual = std::min(r1, r2);
  };
  const double p0 = start.period, c0 = start.centre;
  for (int round = 0; round < 3; ++round) {
    // The intervals are set from start, not from the moving q, so repeated rounds cannot drift
    // past them. The max keeps the upper end above the lower when the start's blur is tiny.
    search(&template_fit::blur, p0 * 1e-3, std::max(2.0 * start.blur, p0 * 2e-3), true);
    search(&template_fit::period, p0 * 0.97, p0 * 1.03, false);
    search(&template_fit::centre, c0 - p0 / 16.0, c0 + p0 / 16.0, false);
  }
  return q;
}

template_fit fit_bar_template(std::span<const double> at_all, std::span<const double> level_all, int32_t bars,
                              double centre0, double period0) {
  template_fit fit;
  // The negated comparison also turns away a NaN period; fitted stays false on these early
  // returns.
  if (bars < 1 || !(period0 > 0.0)) return fit;
  std::vector<double> at, level;
  samples_near(at_all, level_all, bars, centre0, period0, at, level);
  if (at.size() < 8) return fit;

  parameters q{centre0, period0, std::log(period0 / 8.0)};
  std::vector<double> r0, r1;
  // From here on r0 must hold the residuals at q whenever an iteration begins, since the Jacobian
  // and the gradient both use it.
  double cost = residuals(at, level, bars, q, r0);
  double lambda = 1e-3;
  const std::array<double, 3> delta{period0 * 1e-4, period0 * 1e-4, 1e-4};
  for (int iteration = 0; iteration < 40; ++iteration) {
    // The Jacobian by forward differences, then the damped normal equations.
    std::array<std::vector<double>, 3> jac;
    for (int k = 0; k < 3; ++k) {
      parameters p = q;
      (k == 0 ? p.centre : k == 1 ? p.period : p.log_blur) += delta[k];
      (void)residuals(at, level, bars, p, r1);
      jac[k].resize(at.size());
      for (size_t i = 0; i < at.size(); ++i) jac[k][i] = (r1[i] - r0[i]) / delta[k];
    }
    std::array<std::array<double, 3>, 3> jtj{};
    std::array<double, 3> jtr{};
    for (size_t i = 0; i < at.size(); ++i)
      for (int a = 0; a < 3; ++a) {
        jtr[a] += jac[a][i] * r0[i];
        for (int b = 0; b < 3; ++b) jtj[a][b] += jac[a][i] * jac[b][i];
      }
    bool improved = false;
    for (int tries = 0; tries < 10 && !improved; ++tries) {
      std::array<std::array<double, 3>, 3> m = jtj;
      // Growing lambda shortens the step and turns it towards plain descent; scaling each diagonal
      // entry by itself keeps this independent of the parameters' units.
      for (int a = 0; a < 3; ++a) m[a][a] *= 1.0 + lambda;
      for (int a = 0; a < 3; ++a) m[a][a] += 1e-30;
      // Cramer's rule on the 3 x 3 system m step = -jtr.
      const auto det3 = [](const std::array<std::array<double, 3>, 3>& x) {
        return x[0][0] * (x[1][1] * x[2][2] - x[1][2] * x[2][1]) -
               x[0][1] * (x[1][0] * x[2][2] - x[1][2] * x[2][0]) +
               x[0][2] * (x[1][0] * x[2][1] - x[1][1] * x[2][0]);
      };
      const double d = det3(m);
      if (!(std::fabs(d) > 0.0)) break;
      std::array<double, 3> step{};
      for (int k = 0; k < 3; ++k) {
        auto mk = m;
        for (int a = 0; a < 3; ++a) mk[a][k] = -jtr[a];
        step[k] = det3(mk) / d;
      }
      parameters p{q.centre + step[0], q.period + step[1], q.log_blur + step[2]};
      // A step that leaves the neighbourhood of the start is not evaluated, only retried with ten
      // times the damping; it still uses up one of the ten tries.
      if (!(p.period > 0.5 * period0 && p.period < 2.0 * period0) ||
          std::fabs(p.centre - centre0) > period0) {
        lambda *= 10.0;
        continue;
      }
      p.log_blur = std::clamp(p.log_blur, std::log(period0 * 1e-3), std::log(period0 * 4.0));
      const double c = residuals(at, level, bars, p, r1);
      if (c < cost) {
        // Must be computed before cost is overwritten below.
        const bool converged = cost - c < 1e-12 * cost;
        q = p;
        cost = c;
        // Swapping keeps r0 in step with the new q without copying; r1 is scratch.
        r0.swap(r1);
        lambda = std::max(lambda * 0.3, 1e-9);
        improved = true;
        // Ends the outer loop by pushing its counter to the limit, so this 40 has to follow the
        // limit if that changes.
        if (converged) iteration = 40;
      } else {
        lambda *= 10.0;
      }
    }
    if (!improved) break;
  }
  fit.fitted = true;
  fit.centre = q.centre;
  fit.period = q.period;
  fit.blur = std::exp(q.log_blur);
  // Evaluated once more at the final parameters, because the trials above do not ask for base and
  // depth.
  fit.residual =
      std::sqrt(residuals(at, level, bars, q, r0, &fit.base, &fit.depth) / static_cast<double>(at.size()));
  return fit;
}

}  // namespace bars
