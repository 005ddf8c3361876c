// Reading an option's text into its value, and the setters the command table's rows use: each a
// refusal without the option's name, which the reader puts before it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/input_rules.h"
#include "mtfcalc/mtfcalc_options.h"

namespace mtfcalc {

// A decimal number (an underflow is the number rounded towards 0); hexadecimal, inf and nan are
// refused.
[[nodiscard]] core::refusal read_real(std::string_view text, double& value);
// A whole decimal number.
[[nodiscard]] core::refusal read_whole(std::string_view text, long& value);
// A whole decimal number from low to high.
[[nodiscard]] core::refusal read_count(std::string_view text, long low, long high, int32_t& value);
// V,V,... or START:STOP:STEP (STOP included when a whole number of steps reaches it).
[[nodiscard]] core::refusal read_list(std::string_view text, std::vector<double>& values);

// field: a double or an optional double of mtfcalc_options.
template <auto field>
[[nodiscard]] core::refusal set_real(std::string_view text, mtfcalc_options& o) {
  double value = 0.0;
  if (core::refusal why = read_real(text, value)) return why;
  o.*field = value;
  return std::nullopt;
}

// A number that a rule of core/input_rules.h takes, so that mtfcalc and Python say the same.
template <auto field, core::refusal (*rule)(double)>
[[nodiscard]] core::refusal set_checked_real(std::string_view text, mtfcalc_options& o) {
  double value = 0.0;
  if (core::refusal why = read_real(text, value)) return why;
  if (core::refusal why = rule(value)) return why;
  o.*field = value;
  return std::nullopt;
}

template <std::string mtfcalc_options::*field>
[[nodiscard]] core::refusal set_file_name(std::string_view text, mtfcalc_options& o) {
  if (text.empty()) return "empty file name";
  o.*field = text;
  return std::nullopt;
}

template <int32_t mtfcalc_options::*field, long low, long high>
[[nodiscard]] core::refusal set_count(std::string_view text, mtfcalc_options& o) {
  return read_count(text, low, high, o.*field);
}

template <bool mtfcalc_options::*field>
[[nodiscard]] core::refusal set_flag(std::string_view, mtfcalc_options& o) {
  o.*field = true;
  return std::nullopt;
}

template <std::vector<double> mtfcalc_options::*field>
[[nodiscard]] core::refusal set_list(std::string_view text, mtfcalc_options& o) {
  return read_list(text, o.*field);
}

[[nodiscard]] core::refusal set_terms(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_terms_list(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_kind(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_model(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_bars_list(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_method(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_estimate(std::string_view text, mtfcalc_options& o);
// The bar commands (bars, target).
[[nodiscard]] core::refusal set_linearising_gamma(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_oecf(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_black_level(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_channel(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_chart(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_element(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_overlay(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_group(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_size(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_noise(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_bits(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_bar_length(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_units(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_pitch(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_height(std::string_view text, mtfcalc_options& o);
[[nodiscard]] core::refusal set_layout(std::string_view text, mtfcalc_options& o);
// --units when the frequencies reach a model (in c/mm): the pitch and height it needs.
[[nodiscard]] core::refusal check_units_to_model(const mtfcalc_options& o);
// A conversion's refusal with the option that would give what it lacks.
[[nodiscard]] std::string with_units_option(const std::string& why);

}  // namespace mtfcalc
