// The model column of the curves in bulk: mtf_model's own value, bit for bit, at vector speed.
//
// mtf_model is s = 2 / (e^x + e^-x), then s^B, each step through libm (exp, exp, pow). Here both
// exponentials come from one argument reduction in vectors with about 2^-62 relative error before
// their last rounding (double-double arithmetic from a table of 2^(j/32); model_column.cpp has the
// bounds), and for B a multiple of 1/2 up to 16.5 (the usual 1, 1.5, 2 ...) the power is exact to
// 2^-100: products of s in double-double and a square root with its remainder, no logarithm. That
// gives the exactly rounded value wherever the exact value is not within a small distance of a
// midpoint between two doubles. libm's exp is within 0.511 ulps and its pow within 0.511 ulps plus
// 1.5 2^-68 of |B ln s| (glibc and musl, which the page uses, state these bounds; at most 0.54),
// so wherever the exact value is farther than that from a midpoint libm returns that same rounded
// value. A sample whose exponential lies nearer than 0.014 ulps to a midpoint (about one in twenty)
// is handed to mtf_model itself, one whose power lies near one (about one in fifty for |B x| below
// a few) to pow of the same sech. So every value is mtf_model's: the same bits, not merely within an
// ulp of them (tested against mtf_model over millions of samples). Other exponents take mtf_model's
// loop.
#pragma once

#include <span>

namespace core {

// model[i] = mtf_model(a, b, freq[i]) for every i (model at least as long as freq).
void model_column(double a, double b, std::span<const double> freq, std::span<double> model);

}  // namespace core
