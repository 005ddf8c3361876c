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
#include "text/build_version.h"

namespace {

// mtfcalc --version: the version of this build on standard output, status 0.
[[nodiscard]] bool version_asked(const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0] != "--version") return false;
  std::cout << text::version_line("mtfcalc");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (version_asked(args)) return 0;
  const int status = mtfcalc::mtfcalc_command(args, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
