// mtfcalc argument vectors (the input split at NUL bytes): the reader accepts options it can
// compute with or refuses with one readable line; the quick commands then print only numbers.
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "mtfcalc/command_table.h"
#include "mtfcalc/mtfcalc_command.h"
#include "mtfcalc/mtfcalc_options.h"
#include "mtfcalc/mtfcalc_run.h"  // the exit statuses by name
#include "text/message_text.h"

namespace {

// Larger runs are correct but slow; the fuzzer's time goes to more inputs instead.
constexpr int32_t kMostPoints = 2000;

bool one_readable_line(const std::string& message) {
  // A name is shown whole up to text::kShownNameBytes, each control byte as four: the line's
  // bound follows from that.
  if (message.empty() || message.size() > 4 * text::kShownNameBytes + 200) return false;
  for (char c : message) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

// Whether the table gives command the option (a command without --points keeps no count).
bool takes_option(const std::string& command, std::string_view option) {
  const mtfcalc::command_row* row = mtfcalc::find_command(command);
  if (row == nullptr) return false;
  for (const mtfcalc::option_row& known : row->options)
    if (known.name == option) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (char c : input_text(data, size)) {
    if (c == '\0')
      args.emplace_back();
    else
      args.back() += c;
  }
  const mtfcalc::parsed_mtfcalc_options parsed = mtfcalc::parse_mtfcalc_options(args);
  if (!parsed.options) {
    require(one_readable_line(parsed.message), "a refusal is one readable line");
    return 0;
  }
  const mtfcalc::mtfcalc_options& o = *parsed.options;
  if (o.help) return 0;  // the usage is printed; nothing is computed from the other options
  require(std::isfinite(o.a) && std::isfinite(o.b) && o.b >= 0.0, "A and B finite, B not negative");
  require(std::isfinite(o.from) && std::isfinite(o.to) && std::isfinite(o.to - o.from), "a finite range");
  // bar-mtf's grid ends at --to when given (o.highest), else at the data's last frequency.
  if (args[0] == "bar-mtf")
    require(!o.highest || *o.highest >= o.from, "a range that runs upwards");
  else
    require(o.to >= o.from, "a range that runs upwards");
  require(o.terms >= 0 && o.terms <= 25, "terms in range");
  require(!takes_option(o.command, "--points") || o.points >= 1, "points in range where they are an option");
  for (double v : o.a_list) require(std::isfinite(v), "finite values of A");
  for (double v : o.b_list) require(std::isfinite(v) && v >= 0.0, "finite values of B, not negative");
  for (int32_t t : o.terms_list) require(t >= 0 && t <= 25, "term counts in range");

  const bool quick =
      o.command == "model" || o.command == "square" || o.command == "coltman" || o.command == "table";
  if (!quick || o.points > kMostPoints) return 0;
  std::ostringstream out, err;
  const int status = mtfcalc::mtfcalc_command(args, out, err);
  require(status == kMtfcalcDone || status == kMtfcalcBadArguments, "status 0 or 2");
  if (status == kMtfcalcBadArguments) {
    std::string line = err.str();
    if (!line.empty() && line.back() == '\n') line.pop_back();
    require(one_readable_line(line), "one message line");
    return 0;
  }
  const std::string output = out.str();
  for (const char* bad : {"nan", "inf", "NaN", "Inf"})
    require(output.find(bad) == std::string::npos, "no NaN or infinity in the numbers");
  return 0;
}
