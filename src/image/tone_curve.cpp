/*
 * Turns encoded samples into linear intensities. The tone_curve constructor settles once which
 * curve applies and the words that describe it; its call operator then switches on that kind for
 * each sample. A measured table goes through monotone_table, whose constructor works out a slope
 * at every point, so that a lookup needs one search and one cubic.
 */
#include "image/tone_curve.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "text/message_text.h"

namespace image {

double srgb_to_linear(double encoded) {
  if (encoded <= 0.04045) return encoded / 12.92;
  return std::pow((encoded + 0.055) / 1.055, 2.4);
}

monotone_table::monotone_table(std::vector<double> x, std::vector<double> y)
    : x_(std::move(x)), y_(std::move(y)), slope_(x_.size(), 0.0) {
  const size_t n = x_.size();
  std::vector<double> h(n - 1), d(n - 1);
  for (size_t k = 0; k + 1 < n; ++k) {
    h[k] = x_[k + 1] - x_[k];
    d[k] = (y_[k + 1] - y_[k]) / h[k];
  }
  // An end point has a secant on one side only and takes it as its slope; two points therefore
  // give a straight line.
  slope_[0] = d[0];
  slope_[n - 1] = d[n - 2];
  for (size_t k = 1; k + 1 < n; ++k) {
    // A weighted harmonic mean of the secants, zero at a turn or a flat piece: never overshoots.
    if (d[k - 1] * d[k] <= 0.0) continue;
    const double w1 = 2.0 * h[k] + h[k - 1];
    const double w2 = h[k] + 2.0 * h[k - 1];
    // With equal spacing 1 and secants 1 and 3, both weights are 3 and the slope is 6 / (3 + 1) =
    // 1.5, below the plain mean of 2.
    slope_[k] = (w1 + w2) / (w1 / d[k - 1] + w2 / d[k]);
  }
}

double monotone_table::operator()(double x) const {
  // Negated so that a NaN also stops here instead of reaching the search.
  if (!(x > x_.front())) return y_.front();
  if (x >= x_.back()) return y_.back();
  // The two returns above keep k between 0 and n - 2, so point k + 1 exists.
  const size_t k = static_cast<size_t>(std::upper_bound(x_.begin(), x_.end(), x) - x_.begin()) - 1;
  const double h = x_[k + 1] - x_[k];
  const double t = (x - x_[k]) / h;
  const double t2 = t * t, t3 = t2 * t;
  // The cubic Hermite form: t = 0 gives y_[k], t = 1 gives y_[k + 1]. The slopes are per unit of
  // x, hence the factor h.
  return (2 * t3 - 3 * t2 + 1) * y_[k] + (t3 - 2 * t2 + t) * h * slope_[k] + (-2 * t3 + 3 * t2) * y_[k + 1] +
         (t3 - t2) * h * slope_[k + 1];
}

tone_curve::tone_curve(const linearisation& curve, bool eight_bit, std::string default_text) {
  if (std::holds_alternative<automatic_linearisation>(curve)) {
    if (eight_bit) {
      kind_ = kind::srgb;
      description_ = "sRGB (8-bit default)";
    } else {
      // kind_ keeps its initial value, linear.
      description_ = std::move(default_text);
    }
  } else if (const auto* power = std::get_if<gamma_linearisation>(&curve)) {
    kind_ = kind::power;
    exponent_ = power->exponent;
    description_ = "gamma " + core::number_text(exponent_);
  } else if (std::holds_alternative<srgb_linearisation>(curve)) {
    kind_ = kind::srgb;
    description_ = "sRGB";
  } else {
    const auto& oecf = std::get<oecf_linearisation>(curve);
    kind_ = kind::table;
    table_.emplace_back(oecf.encoded, oecf.linear);
    description_ = "OECF table " + text::shown_name(oecf.source);
  }
}

double tone_curve::operator()(double normalised, double stored) const {
  switch (kind_) {
    case kind::linear:
      return normalised;
    case kind::power:
      // Odd about 0, for a float file's small negative noise.
      return normalised < 0.0 ? -std::pow(-normalised, exponent_) : std::pow(normalised, exponent_);
    case kind::srgb:
      return normalised < 0.0 ? -srgb_to_linear(-normalised) : srgb_to_linear(normalised);
    case kind::table:
      return table_.front()(stored);
  }
  return normalised;
}

}  // namespace image
