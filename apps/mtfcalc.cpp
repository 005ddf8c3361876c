// mtfcalc: the numbers behind the three graphs, as CSV on standard output, computed by the
// same code the screens use.
//
//   mtfcalc model   --a A --b B                      freq,model
//   mtfcalc square  --a A --b B                      freq,model,square
//   mtfcalc coltman --a A --b B --terms N [--normalise] [--max-error]
//   mtfcalc table   --a A --b B                      the 16 lines of the FREQ./MAG. table
//   --from F --to T --points P override the ranges of the screens (model and square-wave
//   0 to 20 c/mm, Coltman 0 to 5 c/mm, 150 samples). A and B default to 0.3 and 2.0, N to 1.
//
// Bad arguments: one line on standard error naming the argument, exit status 2.
#include <iostream>
#include <string>
#include <vector>

#include "mtf/mtfcalc_command.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = mtfcalc_command(args, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
