#include "core/measured_arrays.h"

#include <cmath>

#include "core/input_rules.h"
#include "core/number_text.h"

namespace core {

namespace {

measured_arrays refused(measured_array_error::place where, size_t index, std::string message) {
  return {{}, measured_array_error{where, index, std::move(message)}};
}

}  // namespace

measured_arrays measured_points_of(std::span<const double> freq, std::span<const double> response) {
  using place = measured_array_error::place;
  if (refusal why = measured_lengths_refusal(freq.size(), response.size()))
    return refused(place::whole, 0, std::move(*why));
  measured_arrays result;
  result.points.reserve(freq.size());
  for (size_t i = 0; i < freq.size(); ++i) {
    const double f = freq[i], value = response[i];
    if (!std::isfinite(f))
      return refused(place::frequency, i, measured_cell_not_a_number("frequency", number_text(f)));
    if (!std::isfinite(value))
      return refused(place::response, i, measured_cell_not_a_number("response", number_text(value)));
    const std::optional<double> previous =
        result.points.empty() ? std::nullopt : std::optional<double>(result.points.back().freq);
    if (refusal why = measured_frequency_refusal(f, previous))
      return refused(place::frequency, i, std::move(*why));
    if (refusal why = measured_value_refusal(value, result.points.empty()))
      return refused(place::response, i, std::move(*why));
    result.points.push_back({f, value});
  }
  if (refusal why = measured_count_refusal(result.points.size()))
    return refused(place::whole, 0, std::move(*why));
  return result;
}

}  // namespace core
