// The least-squares solver of fit_model (GSL), reached through one pointer, so that a program
// may load it only when it fits: linking GSL cost every start of mtfcalc some 0.3 ms.
//
// least_squares_solver() is defined once per program: by linked_least_squares.cpp (in this
// library: GSL linked in, as in the tests and the Python module) or by the program's own object
// (apps/fit_module_loader.cpp: the module mtf_fit.so beside the program, opened on first use).
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "core/measurement_file.h"
#include "core/model_fit.h"

namespace core {

// fit_model's solver over points it has checked: at least 3, some above frequency 0.
[[nodiscard]] model_fit_result least_squares_fit(const std::vector<measured_point>& points, fit_kind kind,
                                                 std::atomic<int32_t>* iterations);

using least_squares_entry = model_fit_result (*)(const std::vector<measured_point>&, fit_kind,
                                                 std::atomic<int32_t>*);

// The solver; nullptr when it cannot be had, why then says why.
[[nodiscard]] least_squares_entry least_squares_solver(std::string& why);

}  // namespace core
