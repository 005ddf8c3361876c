// Measured bar contrasts as the image step writes them: either groups that keep the reader's
// promises or one error with its place in the text.
#include <cmath>

#include "core/bar_contrast_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const core::bar_contrast_read read = core::read_bar_contrasts(input_text(data, size));
  if (read.error) {
    require(read.points.empty(), "no groups with an error");
    require(read.error->line >= 1 && read.error->column >= 1, "the error names a line and column");
    require(read.error->message.find('\n') == std::string::npos, "the error is one line");
    return 0;
  }
  require(!read.points.empty(), "at least one group");
  for (const core::bar_contrast& p : read.points) {
    require(std::isfinite(p.freq) && p.freq > 0.0, "frequencies above 0");
    require(p.bars >= 3 && p.bars <= 1000, "bar counts of 3 to 1000");
    require(std::fabs(p.contrast) <= core::kHighestBarContrast, "contrasts in the allowance");
    require(std::isfinite(p.uncertainty) && p.uncertainty > 0.0, "uncertainties above 0");
  }
  return 0;
}
