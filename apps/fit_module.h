// The module that holds the least-squares solver (GSL) for programs that load it
// (core/least_squares_fit.h).
#pragma once

#include "core/least_squares_fit.h"

// The module's entry: the solver linked into it.
extern "C" core::least_squares_entry mtf_least_squares();

inline constexpr const char* kFitModuleName = "mtf_fit.so";
inline constexpr const char* kFitModuleEntry = "mtf_least_squares";
