// The rectangles of mtfcalc bars --regions, CSV or JSON: regions that keep the reader's promises
// or one error with its place in the text.
#include <cmath>

#include "fuzz_support.h"
#include "mtfcalc/region_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const mtfcalc::region_read read = mtfcalc::read_regions(input_text(data, size));
  if (read.error) {
    require(read.regions.empty(), "no regions with an error");
    require(read.error->line >= 1 && read.error->column >= 1, "the error names a line and column");
    require(read.error->message.find('\n') == std::string::npos, "the error is one line");
    return 0;
  }
  require(!read.regions.empty() && read.regions.size() <= mtfcalc::kMostRegions, "1 to kMostRegions regions");
  for (const mtfcalc::region_row& r : read.regions) {
    require(std::isfinite(r.x) && std::isfinite(r.y), "finite centres");
    require(r.width > 0.0 && r.height > 0.0 && std::isfinite(r.width) && std::isfinite(r.height),
            "sizes above 0");
    require(std::fabs(r.angle_deg) <= 360.0, "angles within a turn");
    require(!r.frequency || *r.frequency > 0.0, "frequencies above 0");
    require(!r.bars || (*r.bars >= 3 && *r.bars <= 1000), "bar counts of 3 to 1000");
  }
  return 0;
}
