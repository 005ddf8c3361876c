#include "mtf/model_kernel.h"
#include "mtf/mtf_model.h"
#include "mtf/square_wave.h"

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

void compute_square_wave_curves(computation_state_record& state) {
  fill_square_wave_curves(state.param_a, state.param_b, state.freq_low, state.freq_high,
                          used_part(state.curve_freq, state.curve_points),
                          used_part(state.curve_model, state.curve_points),
                          used_part(state.curve_derived, state.curve_points));
  square_wave_table(state.param_a, state.param_b);
}
