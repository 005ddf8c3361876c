// The mtfcalc command line: the arguments read (mtfcalc_options.h), then the command's row
// (command_table.h) runs it, or its usage is printed.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace mtfcalc {

// mtfcalc's exit statuses.
inline constexpr int kDone = 0;
inline constexpr int kBadArguments = 2;      // after a one-line message on err naming the argument,
                                             // or the file, line and column of bad data
inline constexpr int kCannotFit = 3;         // fit: the data cannot be fitted
inline constexpr int kOutputNotWritten = 4;  // after a line on err: standard output lost bytes

// args without the program name. Returns the exit status.
[[nodiscard]] int mtfcalc_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Writes "mtfcalc: message" as one line on err and returns kBadArguments: how a run function
// refuses what it finds wrong once it runs (a grid too wide, a bad file).
int refused(std::ostream& err, const std::string& message);

}  // namespace mtfcalc
