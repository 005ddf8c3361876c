// The mtfcalc command line: the numbers of the three computations as CSV, the square-wave
// table as text, and the commands on measured data (ctf2mtf, fit) and the error sweep. The
// options and their usage texts are in mtfcalc_options.h.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace mtfcalc {

// mtfcalc's exit statuses.
inline constexpr int kDone = 0;
inline constexpr int kBadArguments = 2;  // after a one-line message on err naming the argument,
                                         // or the file, line and column of bad data
inline constexpr int kCannotFit = 3;     // fit: the data cannot be fitted

// args without the program name. Returns the exit status.
int mtfcalc_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace mtfcalc
