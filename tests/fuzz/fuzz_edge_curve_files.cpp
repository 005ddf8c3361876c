// Other tools' MTF curves (SFR rows, slanted-edge sheets, cy/mm MTF CSVs): the layout detected
// and each reader's result either curves that keep the readers' promises or one error with its
// place in the text.
#include <cmath>

#include "core/imported_curves.h"
#include "fuzz_support.h"

namespace {

void check(const core::imported_curves_read& read) {
  if (read.error) {
    require(read.curves.empty(), "no curves with an error");
    require(read.error->line >= 1 && read.error->column >= 1, "the error names a line and column");
    require(read.error->message.find('\n') == std::string::npos, "the error is one line");
    return;
  }
  require(!read.curves.empty(), "at least one curve");
  for (const core::imported_curve& curve : read.curves) {
    require(curve.freq.size() == curve.value.size(), "a value at each frequency");
    require(curve.freq.size() >= 2, "two points at least");
    for (size_t i = 0; i < curve.freq.size(); ++i) {
      require(std::isfinite(curve.freq[i]) && curve.freq[i] >= 0.0, "frequencies 0 or more");
      require(i == 0 || curve.freq[i] > curve.freq[i - 1], "frequencies increase");
      require(curve.value[i] >= core::kLowestMeasuredValue && curve.value[i] <= core::kHighestImportedValue,
              "values in the allowance");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = input_text(data, size);
  (void)core::detect_curve_layout(text);  // any text has a layout
  for (core::curve_layout layout :
       {core::curve_layout::sfr_rows, core::curve_layout::sfr_sheet, core::curve_layout::mtf_csv})
    check(core::read_imported_curves(text, layout));
  return 0;
}
