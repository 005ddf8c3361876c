// Measured bar contrasts as the image step writes them: a CSV with a header line naming its
// columns, of which frequency, bars, contrast and uncertainty are read (in any order, others
// ignored), then one group a line; # comments and blank lines allowed.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/bar_model_fit.h"
#include "core/input_rules.h"
#include "core/measurement_file.h"

namespace core {

// A peak-to-valley contrast of a sharp, band-limited picture overshoots 1 where the bars ring (up
// to some 1.3 at a quarter cycle a pixel), and a sharpened one further: a measured value is kept
// up to twice the chart's modulation.
inline constexpr double kHighestBarContrast = 2.0;

inline constexpr const char* kBarContrastHeader = "frequency,bars,contrast,uncertainty";

struct [[nodiscard]] bar_contrast_read {
  std::vector<bar_contrast> points;        // in file order
  std::optional<measurement_error> error;  // set: points is empty
};

// The rule of column k (0 frequency, 1 bars, 2 contrast, 3 uncertainty) for one value: the
// reader's words, which the Python module's arrays share.
[[nodiscard]] refusal bar_contrast_refusal(size_t k, double value);

// Refuses a missing column, a cell that is no finite decimal number, a bar count that is not a
// whole number of 3 or more, a frequency not above 0, a contrast outside -1.05 to 1.05, an
// uncertainty not above 0, a line with another number of cells than the header, and no group.
[[nodiscard]] bar_contrast_read read_bar_contrasts(std::string_view text);

}  // namespace core
