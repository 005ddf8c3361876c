// The library of MTF models a user can name: the program's sech power, a Gaussian, the
// diffraction-limited circular pupil, a pixel aperture, exp(-(f/fc)^n), defocus, and the product
// of any of them (a cascade of lens, sensor and display). Written as text, such as
// "sech:a=0.3,b=2" or "diffraction:cutoff=80*pixel:width=0.005"; a parameter not written takes
// its family's default.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/input_rules.h"

namespace core {

enum class mtf_family { sech_power, gaussian, diffraction, pixel, exponential, defocus };

inline constexpr int32_t kMostFamilyParameters = 2;

struct mtf_family_row {
  mtf_family family;
  const char* name;  // as written in a model's text
  const char* formula;
  int32_t parameter_count;
  std::array<const char*, kMostFamilyParameters> parameter_names;
  std::array<const char*, kMostFamilyParameters> parameter_units;
  std::array<double, kMostFamilyParameters> defaults;
};

[[nodiscard]] std::span<const mtf_family_row> mtf_families();
[[nodiscard]] const mtf_family_row& family_row(mtf_family family);

struct mtf_factor {
  mtf_family family = mtf_family::sech_power;
  std::array<double, kMostFamilyParameters> parameter{};
};

// The product of its factors; never empty once read.
struct mtf_cascade {
  std::vector<mtf_factor> factors;
};

// The program's own model, sech(A f)^B.
[[nodiscard]] mtf_cascade sech_power_model(double a, double b);

struct [[nodiscard]] mtf_cascade_read {
  mtf_cascade model;
  refusal why;  // set: the text names no model, in one line
};

// FAMILY[:NAME=VALUE,...][*FAMILY...]; names and families in any case.
[[nodiscard]] mtf_cascade_read read_mtf_cascade(std::string_view text);

// The model's text with every parameter written (sech:a=0.3,b=2).
[[nodiscard]] std::string mtf_cascade_text(const mtf_cascade& model);

// True when the model is the program's sech power alone: the commands then use its kernel, so
// their numbers stay those without a model.
[[nodiscard]] bool is_sech_power_alone(const mtf_cascade& model);

// M(f), the product of the factors at f (c/mm). Even in f. The defocus factor keeps its sign
// (the contrast reverses where it is negative); every other factor is 0 or more.
[[nodiscard]] double mtf_value(const mtf_cascade& model, double f);

// A bound on |M(g)| for every g >= f >= 0: where the integrals over the spectrum may stop.
[[nodiscard]] double mtf_envelope(const mtf_cascade& model, double f);

// The square-wave response (4/pi) sum over the first 100 odd harmonics k of (-1)^j M(k f) / k;
// for the sech power alone the kernel's value (core::square_wave_response).
[[nodiscard]] double square_wave_of(const mtf_cascade& model, double f);

// Coltman's reconstruction with the first n multipliers at f, from the model's square-wave
// response, normalised to 1 at frequency 0 when asked.
[[nodiscard]] double coltman_of(const mtf_cascade& model, int32_t n, bool normalise, double f);

// The first frequency of freq (increasing) where M has the opposite sign to M at freq[0], found
// between two samples by bisection; unset when it keeps its sign there.
[[nodiscard]] std::optional<double> first_sign_change(const mtf_cascade& model, std::span<const double> freq);

// A model's parameters in order, factor by factor, and the model with others in their place.
[[nodiscard]] std::vector<double> cascade_parameters(const mtf_cascade& model);
[[nodiscard]] mtf_cascade with_parameters(const mtf_cascade& model, std::span<const double> values);
// "sech.a", "pixel.width", ...; a family used twice gets its place: "gaussian2.sigma".
[[nodiscard]] std::vector<std::string> cascade_parameter_names(const mtf_cascade& model);

}  // namespace core
