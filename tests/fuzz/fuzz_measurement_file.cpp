// Measured curves as users bring them: either points that keep the reader's promises or one
// error with its place in the text.
#include <cmath>

#include "core/measurement_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const core::measurement_read read = core::read_measurements(input_text(data, size));
  if (read.error) {
    require(read.points.empty(), "no points with an error");
    require(read.error->line >= 1, "the error names a line");
    require(read.error->message.find('\n') == std::string::npos, "the error is one line");
    return 0;
  }
  require(read.points.size() >= static_cast<size_t>(core::kFewestMeasuredPoints),
          "at least the fewest points");
  for (size_t i = 0; i < read.points.size(); ++i) {
    const core::measured_point& p = read.points[i];
    require(std::isfinite(p.freq) && std::isfinite(p.value), "finite points");
    require(p.freq >= 0.0, "frequencies not negative");
    require(p.value >= core::kLowestMeasuredValue && p.value <= core::kHighestMeasuredValue,
            "values in the allowance");
    if (i > 0) require(p.freq > read.points[i - 1].freq, "frequencies increasing");
  }
  return 0;
}
