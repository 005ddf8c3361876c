// sweep --model: the maximum error of Coltman's series for models of the library, whose
// parameters may each be written as START:STOP:STEP ("gaussian:sigma=0.01:0.05:0.01"), every
// combination of them and of the term counts one row.
#pragma once

#include <ostream>
#include <string_view>

#include "core/input_rules.h"
#include "mtfcalc/mtfcalc_options.h"

namespace mtfcalc {

// Reads the model's text into o.sweep_models, one model for each combination of the listed values
// (the first listed parameter varying slowest).
[[nodiscard]] core::refusal set_sweep_models(std::string_view text, mtfcalc_options& o);

// The size rules of a model sweep; unset without --model.
[[nodiscard]] core::refusal model_sweep_refusal(const mtfcalc_options& o);

// CSV of the model's parameter names, terms, max_error.
int run_model_sweep(const mtfcalc_options& o, std::ostream& out, std::ostream& err);

}  // namespace mtfcalc
