#include "core/square_wave.h"

#include <string>

#include "core/model_column.h"
#include "core/model_kernel.h"
#include "core/mtf_model.h"
#include "text/fortran_format.h"

namespace core {

double square_wave_response(double a, double b, double f) {
  // The same path as the curves, so that a curve's value is this one.
  double s = 0.0;
  square_wave_sums(make_model_kernel(a, b), std::span<const double>(&f, 1), std::span<double>(&s, 1), 1);
  return s;
}

void fill_square_wave_curves(double a, double b, double low, double high, std::span<double> freq,
                             std::span<double> model, std::span<double> derived) {
  frequency_grid(low, high, static_cast<int32_t>(freq.size()) - 1, freq);
  const model_kernel kernel = make_model_kernel(a, b);
  model_column(a, b, freq, model);
  square_wave_sums(kernel, freq, derived, worker_count(freq.size(), kSquareWaveHarmonics));
}

namespace {
constexpr const std::array<double, 12>& kTableFrequencies = kSquareWaveTableFrequencies;
const std::string kRule(14, '-');
}  // namespace

std::array<std::string, kSquareWaveTableLines> square_wave_table(double a, double b) {
  std::array<std::string, kSquareWaveTableLines> lines;
  lines[0] = kRule;
  lines[1] = " FREQ.   MAG. ";
  lines[2] = kRule;
  for (size_t k = 0; k < kTableFrequencies.size(); ++k) {
    const double f = kTableFrequencies[k];
    std::string freq_text = text::format_real("(F4.1)", f);
    std::string mag_text = text::format_real("(F5.3)", square_wave_response(a, b, f));
    text::add_leading_zero(freq_text);
    text::add_leading_zero(mag_text);
    lines[k + 3] = " " + freq_text + "   " + mag_text + " ";
  }
  lines[15] = kRule;
  return lines;
}

}  // namespace core
