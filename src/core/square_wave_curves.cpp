#include "core/model_kernel.h"
#include "core/mtf_model.h"
#include "core/square_wave.h"

void fill_square_wave_curves(double a, double b, double low, double high, std::span<double> freq,
                             std::span<double> model, std::span<double> derived) {
  frequency_grid(low, high, static_cast<int32_t>(freq.size()) - 1, freq);
  const model_kernel kernel = make_model_kernel(a, b);
  for_sample_blocks(freq.size(), worker_count(freq.size(), kSquareWaveHarmonics),
                    [&](size_t first, size_t last) {
                      for (size_t i = first; i < last; ++i) {
                        model[i] = mtf_model(a, b, freq[i]);
                        derived[i] = square_wave_sum(kernel, freq[i]);
                      }
                    });
}
