// mtfcalc's usage texts, made from the command table: the overall one and each command's
// synopsis, summary and options with their defaults.
#pragma once

#include <string>

#include "mtfcalc/command_table.h"

namespace mtfcalc {

// The usage text of one command, or of all of them for an empty or unknown name.
[[nodiscard]] std::string mtfcalc_usage(const std::string& command);

// "mtfcalc NAME [--a A] ... --input FILE ...": required options bare, the others in brackets.
[[nodiscard]] std::string command_synopsis(const command_row& command);
// The option's description with its default ("(default 0.3)", "(default off)", "(required)").
[[nodiscard]] std::string option_description(const option_row& option);
// A required option: a value option with neither a default nor a note about one.
[[nodiscard]] bool is_required(const option_row& option);

}  // namespace mtfcalc
