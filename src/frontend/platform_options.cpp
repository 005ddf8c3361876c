#include "frontend/platform_options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "host/kept_language.h"
#include "host/printer_line.h"
#include "text/refusal.h"

namespace platform {

namespace {

constexpr uint8_t kEightMhzFamilyBit = 0x80;

// Where an option's description starts in the usage: two blanks, the option and its value, padding.
constexpr size_t kUsageIndent = 2;
constexpr size_t kUsageDescriptionColumn = 24;

// What an option does with its value: "" when taken, else the one-line refusal.
using TakeValue = std::string (*)(std::string_view value, PlatformCommandLine& c);

struct OptionRow {
  std::string_view name;
  std::string_view alias;         // another spelling, not listed ("" for none)
  std::string_view value_name;    // in the usage; "" for an option without a value
  std::string_view value_wanted;  // what "option NAME needs ..." says when the value is missing
  std::string_view usage;         // its lines in the usage, '\n' between them; {program}: the program
  TakeValue take;
};

[[nodiscard]] bool parse_scale(const std::string& v, int& scale) {
  char* end = nullptr;
  const long n = std::strtol(v.c_str(), &end, 10);
  if (v.empty() || *end != '\0' || n < 1 || n > 8) return false;
  scale = static_cast<int>(n);
  return true;
}

// A name a file can be written under: not empty, not a directory, in a directory that exists.
[[nodiscard]] bool usable_file_name(const std::string& name) {
  if (name.empty() || name.back() == '/') return false;
  struct stat status {};
  if (::stat(name.c_str(), &status) == 0) return !S_ISDIR(status.st_mode);
  const size_t slash = name.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  return ::stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The directory a printer file would be in, when it does not exist ("" otherwise). A command is
// not a file; under /dev/ a printer may be plugged in later, so a device is tried at each job.
std::string missing_printer_directory(const std::string& target) {
  if (target.empty() || target[0] == '|' || target.rfind("/dev/", 0) == 0) return {};
  const size_t slash = target.rfind('/');
  if (slash == std::string::npos) return {};
  const std::string directory = slash == 0 ? "/" : target.substr(0, slash);
  struct stat status {};
  if (::stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return {};
  return directory;
}

[[nodiscard]] std::optional<host::FlowControl> flow_control_by_name(std::string_view v) {
  if (v == "rtscts") return host::FlowControl::rts_cts;
  if (v == "xonxoff") return host::FlowControl::xon_xoff;
  if (v == "none") return host::FlowControl::none;
  return std::nullopt;
}

std::string take_serial(std::string_view v, PlatformCommandLine& c, size_t channel_index) {
  static constexpr std::string_view kNames[] = {"--serial1", "--serial2", "--serial3"};
  if (v.empty()) return std::string(kNames[channel_index]) + " needs a device";
  c.options.serial[channel_index] = v;
  return {};
}

// The options in the order --help lists them.
constexpr OptionRow kOptionTable[] = {
    {"--scale", "", "N", "a number", "window scale, 1 to 8 (default: the largest that fits the screen)",
     [](std::string_view v, PlatformCommandLine& c) -> std::string {
       if (!parse_scale(std::string(v), c.options.scale))
         return text::refusal("--scale needs an integer from 1 to 8, not {}", v);
       return {};
     }},
    {"--headless", "", "SCRIPT", "a script path or -",
     "run without a window, keys from SCRIPT (a path, or - for standard input)",
     [](std::string_view v, PlatformCommandLine& c) -> std::string {
       c.options.headless = true;
       c.options.script = v;
       return {};
     }},
    {"--trace", "", "FILE", "a file name",
     "headless: write the event trace (beep MS ..., exit STATUS) to FILE",
     [](std::string_view v, PlatformCommandLine& c) -> std::string {
       if (!usable_file_name(std::string(v)))
         return text::refusal("--trace needs a file name it can write, not {}", v);
       c.options.trace = v;
       return {};
     }},
    {"--printer", "", "TARGET", "a file, a device or |COMMAND",
     "the printer port: a file (bytes appended), a character device such as\n"
     "/dev/usb/lp0, or '|COMMAND' (a shell command that gets each job on its\n"
     "standard input); default: every job a new file in the working directory\n"
     "({program}-TIME.hpgl for a plot, .prn for a hard copy)",
     [](std::string_view v, PlatformCommandLine& c) -> std::string {
       if (v.empty() || v == "|") return text::refusal("--printer needs a file, a device or |COMMAND");
       if (const std::string missing = missing_printer_directory(std::string(v)); !missing.empty())
         return text::refusal("--printer {}: there is no directory {}", v, missing);
       c.options.printer_given = true;
       c.options.printer = v;
       return {};
     }},
    {"--serial1", "", "DEVICE", "a device",
     "the tty of RS-232C channel 1 (a serial port, USB-serial adapter, pty);",
     [](std::string_view v, PlatformCommandLine& c) { return take_serial(v, c, 0); }},
    {"--serial2", "", "DEVICE", "a device",
     "channels 2 and 3 likewise; a channel without a device has nothing",
     [](std::string_view v, PlatformCommandLine& c) { return take_serial(v, c, 1); }},
    {"--serial3", "", "DEVICE", "a device", "connected",
     [](std::string_view v, PlatformCommandLine& c) { return take_serial(v, c, 2); }},
    {"--flow-control", "", "MODE", "rtscts, xonxoff or none",
     "serial handshake: rtscts (default), xonxoff or none",
     [](std::string_view v, PlatformCommandLine& c) -> std::string {
       const std::optional<host::FlowControl> flow = flow_control_by_name(v);
       if (!flow) return text::refusal("--flow-control takes rtscts, xonxoff or none, not {}", v);
       c.options.flow_control = *flow;
       return {};
     }},
    {"--machine-family", "", "F", "10mhz or 8mhz",
     "10mhz (default, the 5/10 MHz family) or 8mhz: the rate clock of channel 1",
     [](std::string_view v, PlatformCommandLine& c) -> std::string {
       if (v != "10mhz" && v != "8mhz")
         return text::refusal("--machine-family takes 10mhz or 8mhz, not {}", v);
       c.options.eight_mhz_family = v == "8mhz";
       return {};
     }},
    {"--settings", "", "FILE", "a file name",
     "keep the settings in FILE instead of MTFSIMUL.DEF beside the program\n"
     "(build tree) or in $XDG_CONFIG_HOME/mtfsimul (installed)",
     [](std::string_view v, PlatformCommandLine& c) -> std::string {
       // Any other name is the user's, line feeds and all: the file system takes it.
       if (v.empty()) return text::refusal("--settings needs a file name");
       c.options.settings = v;
       return {};
     }},
    {"--lang", "", "ja|en", "ja or en",
     "the screens and the description in Japanese (the original's) or in\n"
     "English; without it: $MTFSIMUL_LANG, else what --keep-lang kept, else ja",
     [](std::string_view v, PlatformCommandLine& c) -> std::string {
       const std::optional<text::edition> language = text::edition_by_name(v);
       if (!language) return text::refusal("--lang takes ja or en, not {}", v);
       c.options.language = *language;
       return {};
     }},
    {"--keep-lang", "", "ja|en", "ja or en",
     "the same, and kept for every later start (in\n"
     "$XDG_CONFIG_HOME/mtfsimul/language, ~/.config when unset)",
     [](std::string_view v, PlatformCommandLine& c) -> std::string {
       const std::optional<text::edition> language = text::edition_by_name(v);
       if (!language) return text::refusal("--keep-lang takes ja or en, not {}", v);
       c.options.kept_language = *language;
       return {};
     }},
    {"--help", "-h", "", "", "show this list",
     [](std::string_view, PlatformCommandLine& c) -> std::string {
       c.outcome = PlatformCommandLine::Outcome::kHelp;
       return {};
     }},
    {"--version", "", "", "", "show the version of this build",
     [](std::string_view, PlatformCommandLine& c) -> std::string {
       c.outcome = PlatformCommandLine::Outcome::kVersion;
       return {};
     }},
};

[[nodiscard]] const OptionRow* find_option(std::string_view given) {
  for (const OptionRow& row : kOptionTable)
    if (given == row.name || (!row.alias.empty() && given == row.alias)) return &row;
  return nullptr;
}

std::string with_program(std::string_view text, const std::string& program) {
  static constexpr std::string_view kProgram = "{program}";
  std::string out(text);
  for (size_t at = out.find(kProgram); at != std::string::npos; at = out.find(kProgram, at + program.size()))
    out.replace(at, kProgram.size(), program);
  return out;
}

// One entry of the usage: the left column, then the description's lines under each other.
std::string usage_entry(std::string_view left, std::string_view description) {
  std::string entry(kUsageIndent, ' ');
  entry += left;
  entry.append(kUsageDescriptionColumn > entry.size() + 1 ? kUsageDescriptionColumn - entry.size() : 1, ' ');
  for (size_t from = 0;;) {
    const size_t end = description.find('\n', from);
    entry += description.substr(from, end - from);
    entry += '\n';
    if (end == std::string_view::npos) break;
    from = end + 1;
    entry.append(kUsageDescriptionColumn, ' ');
  }
  return entry;
}

PlatformCommandLine refused(std::string why) {
  PlatformCommandLine c;
  c.outcome = PlatformCommandLine::Outcome::kRefused;
  c.refusal = std::move(why);
  return c;
}

}  // namespace

std::string platform_usage(const std::string& program) {
  std::string usage = "usage: " + program + " [options]\n";
  usage += usage_entry("(no options)", "open the " + program + " window");
  for (const OptionRow& row : kOptionTable) {
    std::string left(row.name);
    if (!row.value_name.empty()) left += " " + std::string(row.value_name);
    usage += usage_entry(left, with_program(row.usage, program));
  }
  return usage;
}

PlatformCommandLine parse_platform_options(int argc, const char* const* argv) {
  PlatformCommandLine c;
  for (int i = 1; i < argc; ++i) {
    const std::string_view given = argv[i];
    const OptionRow* row = find_option(given);
    if (!row) return refused(text::refusal("unknown option {} (try --help)", given));
    std::string_view value;
    if (!row->value_name.empty()) {
      if (i + 1 >= argc)
        return refused("option " + std::string(row->name) + " needs " + std::string(row->value_wanted));
      value = argv[++i];
    }
    if (std::string why = row->take(value, c); !why.empty()) return refused(std::move(why));
    if (c.outcome != PlatformCommandLine::Outcome::kRun) return c;
  }
  if (!c.options.trace.empty() && !c.options.headless)
    return refused(text::refusal("--trace needs --headless"));
  return c;
}

EditionChoice choose_edition(const PlatformOptions& o, const EditionSources& sources) {
  if (o.language) return {*o.language, {}};
  if (o.kept_language) return {*o.kept_language, {}};
  EditionChoice choice;
  if (!sources.environment.empty()) {
    if (const std::optional<text::edition> e = text::edition_by_name(sources.environment)) return {*e, {}};
    choice.notice =
        text::refusal("MTFSIMUL_LANG is {}, neither ja nor en; it is passed over", sources.environment);
  }
  if (const std::optional<text::edition> e = text::edition_by_name(sources.kept)) choice.edition = *e;
  return choice;
}

EditionSources edition_sources() {
  const char* variable = std::getenv(kLanguageVariable);
  return {variable ? variable : "", host::read_kept_language(host::kept_language_path())};
}

void apply_platform_options(const PlatformOptions& o, const std::string& program, machine::Machine& m) {
  m.program_files = host::locate_program_files(o.settings);
  if (o.printer_given) {
    m.printer.set_line(host::make_printer_line(o.printer));
  } else {
    // The full path, so that the name shown says where the file is.
    char cwd[4096];
    m.printer.set_line(host::make_job_files_line(::getcwd(cwd, sizeof cwd) ? cwd : ".", program));
  }
  m.serial_setup.devices = o.serial;
  m.serial_setup.flow_control = o.flow_control;
  if (o.eight_mhz_family)
    m.bios_work_0501 |= kEightMhzFamilyBit;
  else
    m.bios_work_0501 &= static_cast<uint8_t>(~kEightMhzFamilyBit);
}

}  // namespace platform
