#include "core/measured_arrays.h"

#include <cmath>
#include <cstdio>

namespace core {

namespace {

// Numbers in messages as read_measurements writes them.
std::string number_text(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

measured_arrays refused(measured_array_error::place where, size_t index, std::string message) {
  return {{}, measured_array_error{where, index, std::move(message)}};
}

}  // namespace

measured_arrays measured_points_of(std::span<const double> freq, std::span<const double> response) {
  using place = measured_array_error::place;
  if (freq.size() != response.size())
    return refused(
        place::whole, 0,
        std::to_string(freq.size()) + " frequencies but " + std::to_string(response.size()) + " responses");
  measured_arrays result;
  result.points.reserve(freq.size());
  for (size_t i = 0; i < freq.size(); ++i) {
    const double f = freq[i], value = response[i];
    if (!std::isfinite(f))
      return refused(place::frequency, i, "frequency " + number_text(f) + " is not a number");
    if (!std::isfinite(value))
      return refused(place::response, i, "response " + number_text(value) + " is not a number");
    if (f < 0.0) return refused(place::frequency, i, "frequency " + number_text(f) + " is negative");
    if (!result.points.empty() && !(f > result.points.back().freq)) {
      const double previous = result.points.back().freq;
      std::string message = "frequency " + number_text(f);
      message += f == previous ? " repeats the previous frequency"
                               : " is below the previous frequency " + number_text(previous);
      return refused(place::frequency, i, message + " (frequencies must increase)");
    }
    if (value < kLowestMeasuredValue || value > kHighestMeasuredValue)
      return refused(place::response, i,
                     "response " + number_text(value) + " is outside " + number_text(kLowestMeasuredValue) +
                         " to " + number_text(kHighestMeasuredValue));
    result.points.push_back({f, value});
  }
  if (static_cast<int32_t>(result.points.size()) < kFewestMeasuredPoints)
    return refused(place::whole, 0,
                   "fewer than " + std::to_string(kFewestMeasuredPoints) + " measured points (found " +
                       std::to_string(result.points.size()) + ")");
  return result;
}

}  // namespace core
