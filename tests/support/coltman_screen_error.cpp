#include "support/coltman_screen_error.h"

#include "core/coltman.h"
#include "screens/computation_runs.h"
#include "screens/computation_state.h"
#include "support/layers.h"

std::string coltman_screen_error(int32_t terms, bool normalise) {
  computation_state_record state;  // A = 0.3, B = 2.0
  core::init_coltman_multipliers(state.coltman_multipliers);
  state.term_count = terms;
  state.freq_low = 0.0;
  state.freq_high = 5.0;
  state.curve_points = kCurveCapacity;
  compute_coltman_curves(state, normalise);
  const double error = core::max_error(state.curve_derived, state.curve_model, state.curve_points);
  std::string terms_label, error_label;
  coltman_labels(terms, error, terms_label, error_label);
  return error_label.substr(error_label.find('=') + 1);
}
