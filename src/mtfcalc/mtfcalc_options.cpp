#include "mtfcalc/mtfcalc_options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/coltman.h"
#include "core/error_sweep.h"
#include "core/measurement_file.h"
#include "text/message_text.h"

namespace mtfcalc {

namespace {

// Beyond this a run would only exhaust memory; the screens use 150.
constexpr long kMaxPoints = 1000000;
// A sweep list longer than this is a typing error (0:1:1e-9), not a teaching table.
constexpr double kMaxListValues = 100000;
// Rows of one sweep: a million already fill a spreadsheet many times over.
constexpr double kMaxSweepRows = 1000000;
// Series sums of one sweep (samples x pairs x terms): about a minute on 15 cores.
constexpr double kMaxSweepSums = 1e9;
// Memory one sweep holds at once.
constexpr double kMaxSweepBytes = 1e9;

enum class value_kind { flag, real, count, text, list_real, list_count, kind };

struct option_entry {
  const char* name;
  value_kind kind;
  const char* value_name;
  const char* description;
};

struct command_entry {
  const char* name;
  const char* synopsis;
  const char* summary;
  std::vector<option_entry> options;
};

const option_entry kA{"--a", value_kind::real, "A", "model scale A in mm (default 0.3)"};
const option_entry kB{"--b", value_kind::real, "B", "model exponent B, 0 or more (default 2.0)"};
const option_entry kFrom{"--from", value_kind::real, "F", "lowest frequency in c/mm (default 0)"};
const option_entry kPoints{"--points", value_kind::count, "P",
                           "number of samples, 1 to 1000000 (default 150)"};
const option_entry kInput{"--input", value_kind::text, "FILE",
                          "measured data: frequency (c/mm) and response per line, CSV or blank-separated; "
                          "# comments and one header line allowed; - reads standard input (required)"};
const option_entry kColumn{"--column", value_kind::count, "N",
                           "column of the response, 2 or more (default 2; 3 reads the output of square)"};

const std::vector<command_entry>& commands() {
  static const std::vector<command_entry> entries = {
      {"model",
       "mtfcalc model [--a A] [--b B] [--from F] [--to T] [--points P]",
       "the model MTF M(f) = sech(A f)^B; CSV freq,model",
       {kA, kB, kFrom, {"--to", value_kind::real, "T", "highest frequency in c/mm (default 20)"}, kPoints}},
      {"square",
       "mtfcalc square [--a A] [--b B] [--from F] [--to T] [--points P]",
       "the model's square-wave (bar-target) response; CSV freq,model,square",
       {kA, kB, kFrom, {"--to", value_kind::real, "T", "highest frequency in c/mm (default 20)"}, kPoints}},
      {"coltman",
       "mtfcalc coltman [--a A] [--b B] [--terms N] [--normalise] [--max-error] [--from F] [--to T] "
       "[--points P]",
       "the MTF rebuilt from the model's square-wave response by Coltman's series; CSV freq,model,coltman",
       {kA,
        kB,
        {"--terms", value_kind::count, "N", "terms of the series, 0 to 25 (default 1)"},
        {"--normalise", value_kind::flag, "", "divide the result by its value at frequency 0 (default off)"},
        {"--max-error", value_kind::flag, "", "print only the largest |coltman - model| (default off)"},
        kFrom,
        {"--to", value_kind::real, "T", "highest frequency in c/mm (default 5)"},
        kPoints}},
      {"table",
       "mtfcalc table [--a A] [--b B] [--csv]",
       "the 16 lines of the FREQ./MAG. table of the square-wave graph",
       {kA, kB, {"--csv", value_kind::flag, "", "the table's rows as CSV freq,square (default off)"}}},
      {"ctf2mtf",
       "mtfcalc ctf2mtf --input FILE [--terms N] [--max-frequency F] [--column N]",
       "measured square-wave response to MTF by Coltman's series; CSV freq,measured,mtf,terms_in_range. The "
       "response at k f is interpolated linearly between measured points and counts as 0 beyond the last one",
       {kInput,
        {"--terms", value_kind::count, "N", "terms of the series, 0 to 25 (default 25)"},
        {"--max-frequency", value_kind::real, "F",
         "the system's cut-off when the data stop below it: the response falls linearly from the last "
         "measured point to 0 at F (default: the last measured frequency)"},
        kColumn}},
      {"mtf2ctf",
       "mtfcalc mtf2ctf --input FILE [--max-frequency F] [--column N]",
       "measured MTF to the square-wave (bar-target) response by the 100-harmonic sum; CSV "
       "freq,measured,ctf. "
       "The MTF at k f is interpolated linearly between measured points and counts as 0 beyond the last one",
       {kInput,
        {"--max-frequency", value_kind::real, "F",
         "the system's cut-off when the data stop below it: the MTF falls linearly from the last "
         "measured point to 0 at F (default: the last measured frequency)"},
        kColumn}},
      {"fit",
       "mtfcalc fit --input FILE [--kind ctf|mtf] [--column N]",
       "least-squares fit of the model's A and B to measured data; CSV a,b,a_stderr,b_stderr,rms_residual,"
       "iterations. At most 1000000 points; progress goes to standard error when it runs longer than a "
       "second",
       {kInput,
        {"--kind", value_kind::kind, "ctf|mtf",
         "the data are a square-wave response (ctf) or an MTF (mtf) (default ctf)"},
        kColumn}},
      {"sweep",
       "mtfcalc sweep [--a LIST] [--b LIST] [--terms LIST] [--normalise] [--from F] [--to T] [--points P]",
       "the maximum error of Coltman's series for every combination; CSV a,b,terms,max_error. LIST is "
       "V,V,... or START:STOP:STEP. Progress goes to standard error when it runs longer than a second. At "
       "most "
       "1000000 rows, 1000000000 series sums (points x (A, B) pairs x the largest term count) and 1 GB of "
       "memory",
       {{"--a", value_kind::list_real, "LIST", "values of A (default 0.3)"},
        {"--b", value_kind::list_real, "LIST", "values of B, each 0 or more (default 2.0)"},
        {"--terms", value_kind::list_count, "LIST", "term counts, 0 to 25 (default 1:25:1)"},
        {"--normalise", value_kind::flag, "",
         "normalise each reconstruction to 1 at frequency 0 (default off)"},
        kFrom,
        {"--to", value_kind::real, "T", "highest frequency in c/mm (default 5)"},
        kPoints}},
  };
  return entries;
}

const command_entry* find_command(std::string_view name) {
  for (const command_entry& command : commands())
    if (name == command.name) return &command;
  return nullptr;
}

struct bad_argument {
  std::string message;
};

// Outside input inside a message: cut, control bytes escaped, so the message stays one line.
std::string shown(const std::string& text) {
  return text::shown_in_message(text);
}

[[noreturn]] void refuse(const std::string& argument, const std::string& why) {
  throw bad_argument{shown(argument) + ": " + why};
}

// A decimal number (an underflow is the number rounded towards 0); hexadecimal, inf and nan are
// refused.
double parse_real(const std::string& option, const std::string& text) {
  const std::optional<double> value = core::decimal_number(text);
  if (!value && core::is_hexadecimal(text))
    refuse(option, "'" + shown(text) + "' is not a decimal number (hexadecimal is not read)");
  if (!value && text.find(',') != std::string::npos) {
    std::string point = text;
    std::replace(point.begin(), point.end(), ',', '.');
    if (core::decimal_number(point))
      refuse(option,
             "'" + shown(text) + "' is not a finite number (a decimal comma? write " + shown(point) + ")");
  }
  if (!value) refuse(option, "'" + shown(text) + "' is not a finite number");
  return *value;
}

// The shortest text that reads back as value.
std::string shortest(double value) {
  char buffer[32];
  const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end.ptr);
}

std::string lower_case(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string whole(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", value);
  return buffer;
}

long parse_count(const std::string& option, const std::string& text, long low, long high) {
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE)
    refuse(option, "'" + shown(text) + "' is not a whole number");
  if (value < low || value > high)
    refuse(option,
           std::to_string(value) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
  return value;
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// V,V,... or START:STOP:STEP (STOP included when a whole number of steps reaches it).
std::vector<double> parse_list(const std::string& option, const std::string& text) {
  std::vector<double> values;
  if (text.find(':') != std::string::npos) {
    const std::vector<std::string> parts = split(text, ':');
    if (parts.size() != 3) refuse(option, "'" + shown(text) + "' is not START:STOP:STEP");
    const double start = parse_real(option, parts[0]);
    const double stop = parse_real(option, parts[1]);
    const double step = parse_real(option, parts[2]);
    if (!(step > 0.0)) refuse(option, "the step of '" + shown(text) + "' must be above 0");
    if (stop < start) refuse(option, "'" + shown(text) + "' stops below its start");
    // A step that lands on STOP up to rounding still takes it.
    const double steps = std::floor((stop - start) / step * (1.0 + 1e-12) + 1e-9);
    if (!(steps + 1 <= kMaxListValues)) refuse(option, "'" + shown(text) + "' has more than 100000 values");
    for (long i = 0; i <= static_cast<long>(steps); ++i)
      values.push_back(start + static_cast<double>(i) * step);
    return values;
  }
  for (const std::string& part : split(text, ',')) values.push_back(parse_real(option, part));
  if (values.size() > kMaxListValues) refuse(option, "more than 100000 values");
  return values;
}

std::string known_commands() {
  std::string names;
  for (const command_entry& command : commands())
    names += (names.empty() ? "" : ", ") + std::string(command.name);
  return "(" + names + ")";
}

void set_value(const std::string& option, value_kind kind, const std::string& value, mtfcalc_options& o) {
  switch (kind) {
    case value_kind::flag:
      break;
    case value_kind::real: {
      const double v = parse_real(option, value);
      if (option == "--a") o.a = v;
      if (option == "--b") o.b = v;
      if (option == "--from") o.from = v;
      if (option == "--to") o.to = v;
      if (option == "--max-frequency") o.max_frequency = v;
      break;
    }
    case value_kind::count:
      if (option == "--terms")
        o.terms = static_cast<int32_t>(parse_count(option, value, 0, core::kColtmanTableSize));
      if (option == "--points") o.points = static_cast<int32_t>(parse_count(option, value, 1, kMaxPoints));
      if (option == "--column") o.column = static_cast<int32_t>(parse_count(option, value, 2, 1000));
      break;
    case value_kind::text:
      if (value.empty()) refuse(option, "empty file name");
      o.input = value;
      break;
    case value_kind::list_real:
      (option == "--a" ? o.a_list : o.b_list) = parse_list(option, value);
      break;
    case value_kind::list_count: {
      o.terms_list.clear();
      for (double v : parse_list(option, value)) {
        if (v != std::floor(v)) refuse(option, "term count " + std::to_string(v) + " is not a whole number");
        if (v < 0 || v > core::kColtmanTableSize)
          refuse(option, "term count " + std::to_string(v) + " is outside 0 to 25");
        o.terms_list.push_back(static_cast<int32_t>(v));
      }
      break;
    }
    case value_kind::kind:
      if (lower_case(value) == "ctf") {
        o.kind = core::fit_kind::ctf;
      } else if (lower_case(value) == "mtf") {
        o.kind = core::fit_kind::mtf;
      } else {
        refuse(option, "'" + shown(value) + "' is neither ctf nor mtf");
      }
      break;
  }
}

mtfcalc_options parse(const std::vector<std::string>& args) {
  mtfcalc_options o;
  if (args.empty()) refuse("command", "missing " + known_commands() + "; mtfcalc --help shows the usage");
  if (args[0] == "--help" || args[0] == "-h") {
    o.help = true;
    return o;
  }
  if (args[0] == "help") {
    o.help = true;
    if (args.size() > 1 && find_command(args[1]) != nullptr) o.command = args[1];
    return o;
  }
  const command_entry* entry = find_command(args[0]);
  if (entry == nullptr) refuse(args[0], "unknown command " + known_commands());
  o.command = args[0];
  if (o.command == "coltman" || o.command == "sweep") o.to = 5.0;
  if (o.command == "ctf2mtf") o.terms = core::kColtmanTableSize;
  // --help anywhere shows the usage, whatever else the line holds.
  for (size_t i = 1; i < args.size(); ++i)
    if (args[i] == "--help" || args[i] == "-h") {
      o.help = true;
      return o;
    }
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const size_t equals = arg.find('=');
    const std::string option =
        arg.rfind("--", 0) == 0 && equals != std::string::npos ? arg.substr(0, equals) : arg;
    const option_entry* known = nullptr;
    for (const option_entry& candidate : entry->options)
      if (option == candidate.name) known = &candidate;
    const bool reads_input = o.command == "ctf2mtf" || o.command == "mtf2ctf" || o.command == "fit";
    if (known == nullptr && reads_input && (arg.rfind("-", 0) != 0 || arg == core::kStandardInputName))
      // The name itself in the suggestion when it shows as typed, else its place.
      refuse(arg, "not an option; did you mean --input " + (shown(arg) == arg ? arg : "FILE") + "?");
    if (known == nullptr) refuse(option, "unknown option for " + o.command);
    std::string value;
    if (known->kind == value_kind::flag) {
      if (option.size() != arg.size()) refuse(option, "takes no value");
      if (option == "--normalise") o.normalise = true;
      if (option == "--max-error") o.max_error_only = true;
      if (option == "--csv") o.csv = true;
      continue;
    }
    if (option.size() != arg.size()) {
      value = arg.substr(equals + 1);
    } else {
      if (i + 1 >= args.size()) refuse(option, "missing value");
      value = args[++i];
    }
    set_value(option, known->kind, value, o);
  }
  // A negative exponent makes s^B overflow where the model is small.
  if (o.b < 0.0) refuse("--b", "negative value (B must be 0 or more)");
  for (double b : o.b_list)
    if (b < 0.0) refuse("--b", "negative value (B must be 0 or more)");
  // The step must stay finite, or the grid would hold infinities and NaN.
  if (!std::isfinite(o.to - o.from)) refuse("--to", "range from --from too wide");
  if (o.to < o.from) refuse("--to", shortest(o.to) + " is below --from " + shortest(o.from));
  if ((o.command == "ctf2mtf" || o.command == "mtf2ctf" || o.command == "fit") && o.input.empty())
    refuse("--input", "missing (the measured data)");
  if (o.max_frequency && !(*o.max_frequency > 0.0)) refuse("--max-frequency", "must be above 0");
  if (o.command == "sweep") {
    if (o.a_list.empty()) o.a_list = {o.a};
    if (o.b_list.empty()) o.b_list = {o.b};
    if (o.terms_list.empty())
      for (int32_t n = 1; n <= core::kColtmanTableSize; ++n) o.terms_list.push_back(n);
    const double rows = static_cast<double>(o.a_list.size()) * static_cast<double>(o.b_list.size()) *
                        static_cast<double>(o.terms_list.size());
    if (rows > kMaxSweepRows)
      refuse("sweep",
             std::to_string(static_cast<long long>(rows)) + " combinations (A x B x terms), at most 1000000");
    const core::sweep_cost cost =
        core::sweep_cost_of(o.a_list.size(), o.b_list.size(), o.terms_list, o.points);
    const int32_t most_terms = *std::max_element(o.terms_list.begin(), o.terms_list.end());
    if (cost.sums > kMaxSweepSums)
      refuse("sweep", whole(cost.sums) + " series sums (" + std::to_string(o.points) + " points x " +
                          whole(static_cast<double>(o.a_list.size() * o.b_list.size())) + " (A, B) pairs x " +
                          std::to_string(std::max(most_terms, 1)) + " terms), at most " +
                          whole(kMaxSweepSums) + "; fewer --points or shorter lists");
    if (cost.bytes > kMaxSweepBytes) {
      char figure[64];
      std::snprintf(figure, sizeof figure, "%.1f GB", cost.bytes / 1e9);
      refuse("sweep", std::string(figure) + " of memory at once (" + std::to_string(o.points) +
                          " points for each of " + std::to_string(cost.workers) +
                          " workers), at most 1 GB; fewer --points");
    }
  }
  return o;
}

std::string wrapped(const std::string& text, size_t indent, size_t width) {
  std::string out, line;
  for (const std::string& word : split(text, ' ')) {
    if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
      out += line + "\n" + std::string(indent, ' ');
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return out + line;
}

std::string command_usage(const command_entry& command) {
  std::string text =
      "usage: " + wrapped(command.synopsis, 9, 100) + "\n\n" + wrapped(command.summary, 0, 100) + ".\n\n";
  for (const option_entry& option : command.options) {
    std::string head = std::string("  ") + option.name;
    if (option.kind != value_kind::flag) head += std::string(" ") + option.value_name;
    if (head.size() < 22)
      head.resize(22, ' ');
    else
      head += "\n" + std::string(22, ' ');
    text += head + wrapped(option.description, 22, 100) + "\n";
  }
  text += "  --help              this text\n\nOptions take their value as --name VALUE or --name=VALUE.\n";
  return text;
}

}  // namespace

parsed_mtfcalc_options parse_mtfcalc_options(const std::vector<std::string>& args) {
  try {
    return {parse(args), {}};
  } catch (const bad_argument& bad) {
    return {std::nullopt, bad.message};
  }
}

std::string mtfcalc_usage(const std::string& command) {
  if (const command_entry* entry = find_command(command)) return command_usage(*entry);
  std::string text =
      "usage: mtfcalc COMMAND [OPTIONS]\n       mtfcalc COMMAND --help | mtfcalc help COMMAND | mtfcalc "
      "--help\n\n"
      "The numbers behind MTFSIMUL's graphs, and the same computations on measured data, as CSV on\n"
      "standard output.\n\nCommands:\n";
  for (const command_entry& command : commands()) {
    std::string name = std::string("  ") + command.name;
    name.resize(12, ' ');
    text += name + wrapped(command.summary, 12, 100) + "\n";
  }
  text +=
      "\nOptions take their value as --name VALUE or --name=VALUE; mtfcalc COMMAND --help lists a\n"
      "command's options with their defaults.\n"
      "\nExit status: 0 done; 2 a bad argument or input file (one line on standard error names it);\n"
      "3 fit: the data cannot be fitted.\n";
  return text;
}

}  // namespace mtfcalc
