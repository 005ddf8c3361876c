// Measured curves handed over as two arrays (frequencies and responses) rather than as a file:
// the same rules as read_measurements, with the offending point named by its index.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/measurement_file.h"

namespace core {

struct measured_array_error {
  enum class place { frequency, response, whole };  // which array holds the fault, or neither
  place where = place::whole;
  size_t index = 0;  // the point, counted from 0 (place::whole: unused)
  std::string message;
};

struct [[nodiscard]] measured_arrays {
  std::vector<measured_point> points;         // in array order
  std::optional<measured_array_error> error;  // set: points is empty
};

// Refuses arrays of different lengths, a frequency or response that is not finite, a negative,
// repeated or decreasing frequency, a response outside the noise allowance and fewer than two
// points, with read_measurements' words.
[[nodiscard]] measured_arrays measured_points_of(std::span<const double> freq,
                                                 std::span<const double> response);

}  // namespace core
