/*
 * Hands the state's A, B, frequency range and arrays to the numeric core, which writes its results
 * through the spans cut by used_part. The square-wave table goes to the installed screens state
 * instead of the record passed in, so a run on a copy of the record still replaces the shared
 * table.
 */
#include "screens/computation_runs.h"

#include "core/coltman.h"
#include "core/coltman_labels.h"
#include "core/square_wave.h"
#include "screens/screens_state.h"

namespace screens {

using namespace core;

void square_wave_table(double a, double b) {
  square_wave_table_lines() = core::square_wave_table(a, b);
}

// The table is rebuilt from the same A and B straight after the curves, so the two agree when the
// graph prints both.
void compute_square_wave_curves(computation_state_record& state) {
  core::fill_square_wave_curves(state.param_a, state.param_b, state.freq_low, state.freq_high,
                                used_part(state.curve_freq, state.curve_points),
                                used_part(state.curve_model, state.curve_points),
                                used_part(state.curve_derived, state.curve_points));
  square_wave_table(state.param_a, state.param_b);
}

void compute_coltman_curves(computation_state_record& state, bool normalise_reconstruction) {
  core::fill_coltman_curves(
      state.param_a, state.param_b, state.coltman_multipliers, state.term_count, normalise_reconstruction,
      state.freq_low, state.freq_high, used_part(state.curve_freq, state.curve_points),
      used_part(state.curve_model, state.curve_points), used_part(state.curve_derived, state.curve_points));
}

void coltman_labels(int32_t term_count, double error, std::string& terms_label, std::string& error_label) {
  terms_label = core::coltman_terms_label(term_count);
  error_label = core::coltman_error_label(error);
}

}  // namespace screens
