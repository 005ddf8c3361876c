#include "mtf/mtfcalc_command.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "device/machine/message_text.h"
#include "mtf/coltman.h"
#include "mtf/mtf_model.h"
#include "mtf/square_wave.h"

namespace {

constexpr int kBadArguments = 2;
// Beyond this a run would only exhaust memory; the screens use 150.
constexpr long kMaxPoints = 1000000;

struct Options {
  std::string command;
  double a = 0.3;
  double b = 2.0;
  long terms = 1;
  bool normalise = false;
  bool max_error_only = false;
  double from = 0.0;
  double to = 20.0;
  long points = 150;
};

struct BadArgument {
  std::string message;
};

// The message names the argument as typed, cut and with control bytes escaped (one line).
[[noreturn]] void refuse(const std::string& argument, const std::string& why) {
  throw BadArgument{machine::shown_in_message(argument) + ": " + why};
}

double parse_real(const std::string& option, const char* text) {
  char* end = nullptr;
  // Overflow gives an infinity; an underflow (ERANGE too) is a number rounded towards 0.
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(value))
    refuse(option, "'" + machine::shown_in_message(text) + "' is not a finite number");
  return value;
}

long parse_count(const std::string& option, const char* text, long low, long high) {
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno == ERANGE)
    refuse(option, "'" + machine::shown_in_message(text) + "' is not a whole number");
  if (value < low || value > high)
    refuse(option,
           std::to_string(value) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
  return value;
}

bool allowed(const std::string& command, std::string_view option) {
  const bool curves = command != "table";
  if (option == "--a" || option == "--b") return true;
  if (option == "--from" || option == "--to" || option == "--points") return curves;
  if (option == "--terms" || option == "--normalise" || option == "--max-error") return command == "coltman";
  return false;
}

Options parse(const std::vector<std::string>& args) {
  Options o;
  if (args.empty()) refuse("command", "missing (model, square, coltman or table)");
  o.command = args[0];
  if (o.command != "model" && o.command != "square" && o.command != "coltman" && o.command != "table")
    refuse(o.command, "unknown command (model, square, coltman or table)");
  if (o.command == "coltman") o.to = 5.0;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (!allowed(o.command, option))
      refuse(option, "unknown option for " + machine::shown_in_message(o.command));
    if (option == "--normalise") {
      o.normalise = true;
      continue;
    }
    if (option == "--max-error") {
      o.max_error_only = true;
      continue;
    }
    if (i + 1 >= args.size()) refuse(option, "missing value");
    const char* value = args[++i].c_str();
    if (option == "--a") o.a = parse_real(option, value);
    if (option == "--b") o.b = parse_real(option, value);
    if (option == "--from") o.from = parse_real(option, value);
    if (option == "--to") o.to = parse_real(option, value);
    if (option == "--terms") o.terms = parse_count(option, value, 0, kColtmanTableSize);
    if (option == "--points") o.points = parse_count(option, value, 1, kMaxPoints);
  }
  // A negative exponent makes s^B overflow where the model is small.
  if (o.b < 0.0) refuse("--b", "negative value (B must be 0 or more)");
  // The step must stay finite, or the grid would hold infinities and NaN.
  if (!std::isfinite(o.to - o.from)) refuse("--to", "range from --from too wide");
  return o;
}

std::string number_text(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// Limits next to the largest double can still round a sample past it.
void check_grid(const std::vector<double>& freq) {
  for (double f : freq)
    if (!std::isfinite(f)) refuse("--to", "range from --from too wide");
}

void print_rows(std::ostream& out, const char* header, const std::vector<double>& freq,
                const std::vector<double>& model, const std::vector<double>* derived) {
  out << header << '\n';
  for (size_t i = 0; i < freq.size(); ++i) {
    out << number_text(freq[i]) << ',' << number_text(model[i]);
    if (derived != nullptr) out << ',' << number_text((*derived)[i]);
    out << '\n';
  }
}

int run(const Options& o, std::ostream& out) {
  if (o.command == "table") {
    std::array<std::string, kSquareWaveTableLines> lines;
    square_wave_table(o.a, o.b, lines);
    for (const std::string& line : lines) out << line << '\n';
    return 0;
  }
  const size_t n = static_cast<size_t>(o.points);
  std::vector<double> freq(n), model(n), derived(n);
  if (o.command == "model") {
    frequency_grid(o.from, o.to, static_cast<int32_t>(n) - 1, freq);
    check_grid(freq);
    for (size_t i = 0; i < n; ++i) model[i] = mtf_model(o.a, o.b, freq[i]);
    print_rows(out, "freq,model", freq, model, nullptr);
  } else if (o.command == "square") {
    fill_square_wave_curves(o.a, o.b, o.from, o.to, freq, model, derived);
    check_grid(freq);
    print_rows(out, "freq,model,square", freq, model, &derived);
  } else {
    std::array<double, kColtmanTableSize> multipliers{};
    init_coltman_multipliers(multipliers);
    fill_coltman_curves(o.a, o.b, multipliers, static_cast<int32_t>(o.terms), o.normalise, o.from, o.to, freq,
                        model, derived);
    check_grid(freq);
    if (o.max_error_only) {
      out << number_text(max_error(derived, model, static_cast<int32_t>(n))) << '\n';
    } else {
      print_rows(out, "freq,model,coltman", freq, model, &derived);
    }
  }
  return 0;
}

}  // namespace

int mtfcalc_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    return run(parse(args), out);
  } catch (const BadArgument& bad) {
    err << "mtfcalc: " << bad.message << '\n';
    return kBadArguments;
  }
}
