#include "mtfcalc/model_contrasts.h"

#include "core/bar_response.h"
#include "mtfcalc/mtfcalc_run.h"

std::string model_contrasts(const core::mtf_cascade& model, std::initializer_list<double> freq,
                            const std::string& uncertainty) {
  std::string csv = "frequency,bars,contrast,uncertainty\n";
  for (double f : freq)
    for (int n : {3, 5})
      csv += number(f) + "," + std::to_string(n) + "," +
             number(core::bar_response(model, f, n).estimates.peak_to_valley.value) + "," + uncertainty +
             "\n";
  return csv;
}
