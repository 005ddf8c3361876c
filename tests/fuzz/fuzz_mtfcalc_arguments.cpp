// mtfcalc argument vectors (the input split at NUL bytes): every one ends in numbers or in one
// message line and status 2, never a NaN or an infinity in the output.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "mtf/mtfcalc_command.h"

namespace {
// Larger runs are correct but slow; the fuzzer's time goes to more inputs instead.
constexpr long kMostPoints = 2000;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string arg;
  for (char c : input_text(data, size)) {
    if (c == '\0') {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += c;
    }
  }
  args.push_back(arg);
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--points" && std::strtol(args[i + 1].c_str(), nullptr, 10) > kMostPoints) return 0;
  std::ostringstream out, err;
  const int status = mtfcalc_command(args, out, err);
  require(status == 0 || status == 2, "status 0 or 2");
  const std::string output = out.str();
  const std::string message = err.str();
  if (status == 2) {
    require(!message.empty() && message.find('\n') == message.size() - 1, "one message line");
  } else {
    for (const char* bad : {"nan", "inf", "NaN", "Inf"})
      require(output.find(bad) == std::string::npos, "no NaN or infinity in the numbers");
  }
  return 0;
}
