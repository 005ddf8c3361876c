/*
 * Reads a product of MTF families from text such as "sech:a=0.3,b=2*pixel", evaluates it and
 * writes it back. The family table drives parsing, defaults, messages and parameter order, while
 * two switches hold the formulas and the bounds. A model's value is the product of its factors,
 * the square-wave response sums that value over odd harmonics, and the Coltman sum is built on the
 * square wave. The flat parameter list, its names and its inverse walk the factors in the same
 * order, so an index means the same parameter in each.
 */
#include "core/mtf_models.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "core/coltman.h"
#include "core/measurement_file.h"
#include "core/mtf_model.h"
#include "core/number_text.h"
#include "core/square_wave.h"

namespace core {

namespace {

constexpr double kPi = std::numbers::pi;

// family_row indexes this table by the enumerator's value, so the rows must keep the order of
// mtf_family. Loops over the names stop at the parameter count, which keeps the nullptr entries
// from being read.
const std::array<mtf_family_row, 6> kFamilies{{
    {mtf_family::sech_power, "sech", "sech(a f)^b", 2, {"a", "b"}, {"mm", ""}, {0.3, 2.0}},
    {mtf_family::gaussian,
     "gaussian",
     "exp(-2 pi^2 sigma^2 f^2)",
     1,
     {"sigma", nullptr},
     {"mm", nullptr},
     {0.05, 0.0}},
    {mtf_family::diffraction,
     "diffraction",
     "(2/pi)(acos v - v sqrt(1 - v^2)), v = f/cutoff; 0 beyond",
     1,
     {"cutoff", nullptr},
     {"c/mm", nullptr},
     {20.0, 0.0}},
    {mtf_family::pixel,
     "pixel",
     "|sin(pi width f) / (pi width f)|",
     1,
     {"width", nullptr},
     {"mm", nullptr},
     {0.01, 0.0}},
    {mtf_family::exponential, "exp", "exp(-(f/fc)^n)", 2, {"fc", "n"}, {"c/mm", ""}, {10.0, 1.0}},
    {mtf_family::defocus,
     "defocus",
     "2 J1(pi diameter f) / (pi diameter f), signed",
     1,
     {"diameter", nullptr},
     {"mm", nullptr},
     {0.1, 0.0}},
}};

// J1 by the trapezoid rule on Bessel's integral (exact to rounding for a periodic integrand with
// far fewer modes than points) up to 25, Hankel's expansion beyond.
[[nodiscard]] double bessel_j1(double x) {
  // Works on |x| and restores the sign at the end, as J1 is odd.
  const double ax = std::fabs(x);
  double value = 0.0;
  if (ax <= 25.0) {
    constexpr int kPoints = 96;
    double sum = 0.0;
    for (int k = 0; k < kPoints; ++k) {
      // Midpoints of 96 equal steps over 0 to pi; the step pi/96 cancels the integral's factor
      // 1/pi, so the result is the plain mean of the samples.
      const double t = (k + 0.5) * kPi / kPoints;
      sum += std::cos(t - ax * std::sin(t));
    }
    value = sum / kPoints;
  } else {
    constexpr double mu = 4.0;
    double p = 0.0, q = 0.0, term = 1.0;
    for (int k = 0; k < 16; ++k) {
      // Each term comes from the one before: 1, then 3/(8 ax), then -15/(128 ax^2). The expansion
      // diverges if carried on for ever, but with ax above 25 the last factor (k = 15) is still
      // below 0.28 in size, so the terms shrink throughout.
      if (k > 0) term *= (mu - (2.0 * k - 1.0) * (2.0 * k - 1.0)) / (k * 8.0 * ax);
      // The signs run +, +, -, - over k; even terms go to the cosine's sum p, odd ones to the
      // sine's sum q.
      const double signed_term = (k / 2) % 2 == 0 ? term : -term;
      if (k % 2 == 0)
        p += signed_term;
      else
        q += signed_term;
    }
    const double chi = ax - 0.75 * kPi;
    value = std::sqrt(2.0 / (kPi * ax)) * (p * std::cos(chi) - q * std::sin(chi));
  }
  return x < 0.0 ? -value : value;
}

[[nodiscard]] double family_value(const mtf_factor& m, double f) {
  const double g = std::fabs(f);
  const double p = m.parameter[0];
  switch (m.family) {
    case mtf_family::sech_power:
      return mtf_model(p, m.parameter[1], g);
    case mtf_family::gaussian:
      return std::exp(-2.0 * kPi * kPi * p * p * g * g);
    case mtf_family::diffraction: {
      const double v = g / std::fabs(p);
      // Written so that a NaN ratio also gives 0, and so that the square root below never sees a
      // negative number. At v = 0.5 the formula gives about 0.391.
      if (!(v < 1.0)) return 0.0;
      return 2.0 / kPi * (std::acos(v) - v * std::sqrt(1.0 - v * v));
    }
    case mtf_family::pixel: {
      const double x = kPi * p * g;
      // The limit at 0 is 1, which also covers a width of 0. The absolute value keeps this family
      // from changing sign, unlike defocus.
      return x == 0.0 ? 1.0 : std::fabs(std::sin(x) / x);
    }
    case mtf_family::exponential:
      return std::exp(-std::pow(g / std::fabs(p), m.parameter[1]));
    case mtf_family::defocus: {
      const double x = kPi * p * g;
      // Near 0 the quotient would become 0/0, so the first two terms of its power series stand in.
      return std::fabs(x) < 1e-8 ? 1.0 - x * x / 8.0 : 2.0 * bessel_j1(x) / x;
    }
  }
  return 0.0;
}

// Every family is 1 at frequency 0, and 0 where its argument has grown past a double (the
// limit of each).
[[nodiscard]] double factor_value(const mtf_factor& m, double f) {
  if (f == 0.0) return 1.0;
  const double v = family_value(m, f);
  return std::isnan(v) ? 0.0 : v;
}

// A bound on the factor's size that does not follow its oscillations: a pixel passes through 0 at
// x = pi, while its bound there is 1/pi. For defocus the constant 2.2 in place of 2 leaves a tenth
// of room; at x = 2 the bound is about 0.62 against a value of about 0.58.
[[nodiscard]] double factor_envelope(const mtf_factor& m, double f) {
  const double g = std::fabs(f);
  const double x = std::fabs(kPi * m.parameter[0] * g);
  switch (m.family) {
    case mtf_family::pixel:
      return x <= 1.0 ? 1.0 : 1.0 / x;
    case mtf_family::defocus:
      // |J1(x)| <= sqrt(2 / (pi x)) up to a few per cent beyond its first maximum.
      return x <= 2.0 ? 1.0 : 2.2 * std::sqrt(2.0 / kPi) / (x * std::sqrt(x));
    case mtf_family::sech_power:
      if (m.parameter[1] < 0.0) return 1e300;  // grows: no bound
      [[fallthrough]];
    default:
      return std::fabs(factor_value(m, g));  // decreasing in f
  }
}

[[nodiscard]] std::string lower(std::string_view text) {
  std::string s(text);
  // std::tolower is undefined for negative values other than EOF, so a char above 127 must pass
  // through unsigned char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

[[nodiscard]] std::string family_list() {
  std::string list;
  for (const mtf_family_row& row : kFamilies) list += (list.empty() ? "" : ", ") + std::string(row.name);
  return list;
}

// The comparisons are negated so that NaN is refused too. The sech a has no limit here, since
// mtf_model uses |a f|. A sigma, width or diameter of 0 is allowed and makes the factor 1, whereas
// fc and cutoff are divisors and must be above 0.
[[nodiscard]] refusal parameter_refusal(const mtf_family_row& row, int32_t index, double value) {
  const std::string name = std::string(row.name) + " " + row.parameter_names[index];
  switch (row.family) {
    case mtf_family::sech_power:
      if (index == 1)
        if (refusal why = exponent_refusal(value)) return name + ": " + *why;
      return std::nullopt;
    case mtf_family::diffraction:
    case mtf_family::exponential:
      if (index == 0 || row.family == mtf_family::exponential)
        if (!(value > 0.0)) return name + ": " + number_text(value) + " must be above 0";
      return std::nullopt;
    default:
      if (!(value >= 0.0)) return name + ": " + number_text(value) + " must be 0 or more";
      return std::nullopt;
  }
}

// Takes one factor, NAME or NAME:P=V,P=V. On a refusal the factor may be partly filled, so the
// caller must discard it.
[[nodiscard]] refusal read_factor(std::string_view text, mtf_factor& factor) {
  const size_t colon = text.find(':');
  const std::string name = lower(text.substr(0, colon));
  const auto row = std::find_if(kFamilies.begin(), kFamilies.end(),
                                [&](const mtf_family_row& r) { return name == r.name; });
  if (row == kFamilies.end()) return "no model " + quoted(text.substr(0, colon)) + " (" + family_list() + ")";
  factor.family = row->family;
  // Defaults go in first and the given values overwrite them: "sech:b=1.5" yields a = 0.3, b =
  // 1.5.
  factor.parameter = row->defaults;
  if (colon == std::string_view::npos) return std::nullopt;
  std::array<bool, kMostFamilyParameters> given{};
  std::string_view rest = text.substr(colon + 1);
  while (true) {
    // An empty item, as in "sech:" or after a trailing comma, has no equals sign and is refused
    // below.
    const size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    const size_t equals = item.find('=');
    if (equals == std::string_view::npos) return quoted(item) + " is not NAME=VALUE";
    const std::string key = lower(item.substr(0, equals));
    int32_t index = -1;
    for (int32_t k = 0; k < row->parameter_count; ++k)
      if (key == row->parameter_names[k]) index = k;
    if (index < 0) {
      std::string names;
      for (int32_t k = 0; k < row->parameter_count; ++k)
        names += (k > 0 ? ", " : "") + std::string(row->parameter_names[k]);
      return quoted(item.substr(0, equals)) + " is no parameter of " + row->name + " (" + names + ")";
    }
    // Checked by index after lower-casing, so "a=1,A=2" is a repeat as well.
    if (given[index]) return std::string(row->name) + " " + row->parameter_names[index] + " given twice";
    given[index] = true;
    const std::optional<double> value = decimal_number(item.substr(equals + 1));
    if (!value) return not_a_finite_number(quoted(item.substr(equals + 1)));
    if (refusal why = parameter_refusal(*row, index, *value)) return why;
    factor.parameter[index] = *value;
    if (comma == std::string_view::npos) return std::nullopt;
    rest = rest.substr(comma + 1);
  }
}

}  // namespace

std::span<const mtf_family_row> mtf_families() {
  return kFamilies;
}

const mtf_family_row& family_row(mtf_family family) {
  // No range check: the value must be one of the table's families.
  return kFamilies[static_cast<size_t>(family)];
}

mtf_cascade sech_power_model(double a, double b) {
  return {{mtf_factor{mtf_family::sech_power, {a, b}}}};
}

mtf_cascade_read read_mtf_cascade(std::string_view text) {
  mtf_cascade_read read;
  if (text.empty()) {
    read.why = "empty model (" + family_list() + ")";
    return read;
  }
  while (true) {
    const size_t star = text.find('*');
    mtf_factor factor;
    if (refusal why = read_factor(text.substr(0, star), factor)) {
      read.why = why;
      // Drops the factors already read, so a refused text never returns part of a model. A
      // trailing '*' ends here too, as it leaves an empty name.
      read.model.factors.clear();
      return read;
    }
    read.model.factors.push_back(factor);
    if (star == std::string_view::npos) return read;
    text = text.substr(star + 1);
  }
}

// Uses the syntax read_mtf_cascade accepts, with every parameter written out, including those that
// were left at their defaults.
std::string mtf_cascade_text(const mtf_cascade& model) {
  std::string text;
  for (const mtf_factor& factor : model.factors) {
    const mtf_family_row& row = family_row(factor.family);
    if (!text.empty()) text += '*';
    text += row.name;
    for (int32_t k = 0; k < row.parameter_count; ++k)
      text +=
          (k == 0 ? ":" : ",") + std::string(row.parameter_names[k]) + "=" + number_text(factor.parameter[k]);
  }
  return text;
}

bool is_sech_power_alone(const mtf_cascade& model) {
  return model.factors.size() == 1 && model.factors[0].family == mtf_family::sech_power;
}

// A model without factors is 1 everywhere. Defocus factors may be negative, so two of them can
// multiply to a positive value.
double mtf_value(const mtf_cascade& model, double f) {
  double value = 1.0;
  for (const mtf_factor& factor : model.factors) value *= factor_value(factor, f);
  return value;
}

// The factor bounds are not negative, so their product bounds the size of the whole model.
double mtf_envelope(const mtf_cascade& model, double f) {
  double value = 1.0;
  for (const mtf_factor& factor : model.factors) value *= factor_envelope(factor, f);
  return value;
}

double square_wave_of(const mtf_cascade& model, double f) {
  if (is_sech_power_alone(model))
    return square_wave_response(model.factors[0].parameter[0], model.factors[0].parameter[1], f);
  // The harmonic sum is cut off, so at 0 it would only come near 1: its first two terms give 4/pi
  // (1 - 1/3), about 0.849. The exact value is returned instead.
  if (f == 0.0) return 1.0;
  double sum = 0.0, sign = 1.0, k = 1.0;
  for (int j = 0; j < kSquareWaveHarmonics; ++j) {
    // Odd harmonics k = 1, 3, 5 with alternating signs, each weighted by 1/k.
    sum += sign * mtf_value(model, k * f) / k;
    sign = -sign;
    k += 2.0;
  }
  return kFourOverPi * sum;
}

double coltman_of(const mtf_cascade& model, int32_t n, bool normalise, double f) {
  std::array<double, kColtmanTableSize> multipliers{};
  init_coltman_multipliers(multipliers);
  const int32_t terms = std::clamp(n, int32_t{0}, kColtmanTableSize);
  double sum = 0.0, at_zero = 0.0;
  for (int32_t j = 0; j < terms; ++j) {
    // A multiplier carries its term's sign, so the frequency takes its size and the division keeps
    // the sign.
    sum += square_wave_of(model, std::fabs(multipliers[j]) * f) / multipliers[j];
    at_zero += 1.0 / multipliers[j];
  }
  // at_zero is the same sum with every response set to 1, so dividing by it makes the result 1
  // where all responses are 1. With no terms the quotient would be 0/0, hence the check; the
  // result is then 0.
  if (normalise && terms > 0) return sum / at_zero;
  return sum * kPiOverFour;
}

// Looks at the samples only, so two changes between neighbouring frequencies go unseen.
std::optional<double> first_sign_change(const mtf_cascade& model, std::span<const double> freq) {
  if (freq.empty()) return std::nullopt;
  const double first = mtf_value(model, freq[0]);
  const bool positive = first >= 0.0;
  for (size_t i = 1; i < freq.size(); ++i) {
    const double v = mtf_value(model, freq[i]);
    // An exact 0 is not yet a change: a diffraction factor stays at 0 beyond its cutoff without
    // crossing. The search waits for a sample of the opposite sign.
    if ((v >= 0.0) == positive || v == 0.0) continue;
    double lo = freq[i - 1], hi = freq[i];
    // Sixty halvings shrink the interval by 2^60, finer than the 53 significant bits of a double
    // can resolve relative to its starting width.
    for (int k = 0; k < 60; ++k) {
      const double mid = 0.5 * (lo + hi);
      if ((mtf_value(model, mid) >= 0.0) == positive)
        lo = mid;
      else
        hi = mid;
    }
    return 0.5 * (lo + hi);
  }
  return std::nullopt;
}

std::vector<double> cascade_parameters(const mtf_cascade& model) {
  std::vector<double> values;
  for (const mtf_factor& factor : model.factors)
    for (int32_t k = 0; k < family_row(factor.family).parameter_count; ++k)
      values.push_back(factor.parameter[k]);
  return values;
}

// The inverse of cascade_parameters: "sech*gaussian" takes a, b, sigma in that order. With too few
// values the remaining parameters keep those of the model, and surplus ones are ignored. The
// limits of parameter_refusal are not applied here.
mtf_cascade with_parameters(const mtf_cascade& model, std::span<const double> values) {
  mtf_cascade result = model;
  size_t at = 0;
  for (mtf_factor& factor : result.factors)
    for (int32_t k = 0; k < family_row(factor.family).parameter_count && at < values.size(); ++k)
      factor.parameter[k] = values[at++];
  return result;
}

std::vector<std::string> cascade_parameter_names(const mtf_cascade& model) {
  std::vector<std::string> names;
  for (size_t i = 0; i < model.factors.size(); ++i) {
    const mtf_family_row& row = family_row(model.factors[i].family);
    // A family used once keeps its bare name, a repeated one is numbered from 1 in factor order:
    // "sech*gaussian*gaussian" gives sech.a, sech.b, gaussian1.sigma, gaussian2.sigma. This keeps
    // the names distinct.
    int32_t place = 0, uses = 0;
    for (size_t j = 0; j < model.factors.size(); ++j)
      if (model.factors[j].family == row.family) {
        ++uses;
        if (j <= i) ++place;
      }
    const std::string prefix = std::string(row.name) + (uses > 1 ? std::to_string(place) : "") + ".";
    for (int32_t k = 0; k < row.parameter_count; ++k) names.push_back(prefix + row.parameter_names[k]);
  }
  return names;
}

}  // namespace core
