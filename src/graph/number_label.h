// Numbers at the long ticks of an axis, with as many decimals as the label step or the value
// needs (at most 6).
#pragma once

namespace graph {

// How the value prints in F16.6: characters before the decimal point (sign included), decimals
// left once trailing zeros go, and bad = 1 when it does not print (too wide, or closer to 0
// than 0.000001 without being 0).
void number_digits(float value, int& before, int& decimals, int& bad);
// The value as a number text at the current position with the current text settings.
void draw_number_label(float label_step, float value);

}  // namespace graph
