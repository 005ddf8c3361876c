// The mtfcalc command line: the numbers of the three computations as CSV, the square-wave
// table as text (the usage is in apps/mtfcalc.cpp).
#pragma once

#include <ostream>
#include <string>
#include <vector>

// args without the program name. Returns the exit status: 0, or 2 after a one-line message on
// err naming the bad argument.
int mtfcalc_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
