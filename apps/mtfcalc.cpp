// mtfcalc: the numbers behind the three graphs, and Coltman's conversion, the model fit and the
// error sweep on measured or chosen data, as CSV on standard output, computed by the same code
// the screens use. `mtfcalc --help` and `mtfcalc COMMAND --help` give the usage
// (src/mtfcalc/mtfcalc_options.cpp holds the texts).
//
// Exit status: 0; 2 after a one-line message on standard error naming a bad argument or input
// file; 3 when fit cannot fit the data.
#include <iostream>
#include <string>
#include <vector>

#include "mtfcalc/mtfcalc_command.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = mtfcalc::mtfcalc_command(args, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
