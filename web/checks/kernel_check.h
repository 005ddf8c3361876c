// The page's kernel for the page tests (kernel_check.cpp): what the page test calls.
#pragma once

#include <cstdint>

extern "C" {

// "simd128" or "baseline": the vector code of this build.
const char* kernel_check_target();

// The CSV mtfcalc model, square or coltman writes for these options (kind 0, 1, 2), kept until
// the next call. Kind 3, the reconstruction without the model column, for kernel_check_repeat.
const char* kernel_check_csv(int32_t kind, double a, double b, int32_t terms, int32_t normalise, double from,
                             double to, int32_t points);

// The curves of kind computed repeats times (the caller times the call); the last value, so that no
// computation can be left out.
double kernel_check_repeat(int32_t kind, double a, double b, int32_t terms, int32_t normalise, double from,
                           double to, int32_t points, int32_t repeats);
}
