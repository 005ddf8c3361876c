// The computations of the square-wave and Coltman screens on the computation state: the curves
// of the state's range and points with its A and B (and terms), by the numeric core, and the
// square-wave table of the last run, which the plotter redraw prints.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/square_wave.h"
#include "screens/computation_state.h"

namespace screens {

// The table for A and B into square_wave_table_lines (screens/screens_state.h).
void square_wave_table(double a, double b);

// Curves of the square-wave response, then its FREQ./MAG. table.
void compute_square_wave_curves(computation_state_record& state);

// The Coltman reconstruction; normalise_reconstruction is this run's answer to the normalisation
// question.
void compute_coltman_curves(computation_state_record& state, bool normalise_reconstruction);

// " nn TERMS" (9 characters) and " MAX ERROR=" with the error in F6.4 (17 characters).
void coltman_labels(int32_t term_count, double error, std::string& terms_label, std::string& error_label);

}  // namespace screens
