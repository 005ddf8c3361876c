// The model column of the curves in bulk: mtf_model's own value, bit for bit, at vector speed.
//
// mtf_model is s = 2 / (e^x + e^-x), then s^B, each step through libm (exp, exp, pow). Here each
// of the three is evaluated in vectors with about 2^-62 relative error before its last rounding
// (double-double arithmetic, regrouped from tables of 2^(j/32) and ln(1 + i/64); model_column.cpp
// has the bounds), which gives the exactly rounded value wherever the exact value is not within
// a small distance of a midpoint between two doubles. libm's exp is within 0.511 ulps and its pow
// within 0.54 ulps (glibc and musl, which the page uses, state these bounds), so wherever the
// exact value is farther than 0.011 (0.04) ulps from a midpoint libm returns that same rounded
// value. A sample whose value lies nearer than 0.014 ulps to a midpoint in an exponential or 0.044
// ulps in the power (about one in seven) is handed to mtf_model itself. So every value is
// mtf_model's: the same bits, not merely within an ulp of them (tested against mtf_model over
// millions of samples). Measured: as fast as mtf_model's loop so far (kernel_bench model_column),
// so the curves do not call it yet; the table gathers and the log-and-exp power are the cost.
#pragma once

#include <span>

namespace core {

// model[i] = mtf_model(a, b, freq[i]) for every i (model at least as long as freq).
void model_column(double a, double b, std::span<const double> freq, std::span<double> model);

}  // namespace core
