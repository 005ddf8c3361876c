// The largest |derived - model| over samples given a block at a time: max_error's value over the
// whole curve without keeping it (a NaN difference counts as max_error counts it: not at all).
#pragma once

#include <span>

namespace core {

class running_max_error {
 public:
  // The samples of one block (derived and model of the same length).
  void add(std::span<const double> derived, std::span<const double> model);
  // The largest difference of a block found otherwise (coltman_max_error).
  void add(double difference) {
    if (difference > largest_) largest_ = difference;
  }
  [[nodiscard]] double value() const { return largest_; }

 private:
  double largest_ = 0.0;
};

}  // namespace core
