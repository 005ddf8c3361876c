// The computation screens (their rows: kComputationKinds in screens/computation_kinds.h): their
// dialogs in the right-hand panel, the message row while they compute, and their graph. With
// plot_rerun 1 a screen only redraws its graph from the arrays (the plotter output). Each returns
// the last key of its dialogs.
#pragma once

#include <cstdint>

#include "screens/computation_state.h"

namespace screens {

// A and B, then the model curve over the state's range and the "TRANSFER FUNCTION" graph.
// ESC computes and draws nothing.
[[nodiscard]] int32_t model_screen(computation_state_record& state);

// Edits A (row 16) and B (row 17) in their "(F9.4)" fields: RETURN on A or B's arrows move
// between them, RETURN on B ends, ESC on either cancels. A negative B is refused (red message,
// 1500 ms tone) and the old value kept.
[[nodiscard]] int32_t parameter_entry(double& a, double& b);

// The model and square-wave curves, the table and their graph with the current A and B.
void square_wave_screen(computation_state_record& state);

// The number of terms, the normalisation question, the conversion and the Coltman graph.
// ESC on the term count computes nothing; ESC on the question goes back to the term count.
[[nodiscard]] int32_t coltman_screen(computation_state_record& state);

// Edits the term count in its "(I2)" field at row 15; more than 25 either way is refused with a
// red message and a 1500 ms tone, a negative count is stored as its magnitude.
[[nodiscard]] int32_t term_count_entry(int32_t& n);

}  // namespace screens
