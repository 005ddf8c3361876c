// OPTIWAV's graph: the three fixed hyperbolic-secant curves with their labels, the user's dashed
// curve, the title, the parameter box and the legend sample of the user's curve.
#pragma once

#include "shell/optiwav_main.h"

namespace shell {

// Draws on the current output device, on a graph new_graph has started; the curve arrays of the computation
// state hold the frequency grid (curve_freq, made at start-up) and receive each curve in turn (curve_model).
void draw_secant_family_graph(const optiwav_state_record& state);

}  // namespace shell
