// The platform options of the programs on the emulated machine (mtfsimul, optiwav): the front
// end, the window scale, the headless script, and the host devices behind the machine's ports.
// They choose only what lies under the program, never what it computes or shows.
//
//   const platform::PlatformCommandLine c = platform::parse_platform_options(argc, argv);
//   switch (c.outcome) { ... }   // help, version: the caller prints them; refused: one line
//   platform::apply_platform_options(c.options, "mtfsimul", machine);
#pragma once

#include <array>
#include <optional>
#include <string>

#include "machine/machine.h"
#include "text/edition.h"

namespace platform {

// The exit statuses of a command line that does not start the program.
inline constexpr int kStatusHelpShown = 0;
inline constexpr int kStatusVersionShown = 0;
inline constexpr int kStatusBadOption = 2;
inline constexpr int kStatusOutputNotWritten = 4;  // the help or version text was lost (/dev/full)

struct PlatformOptions {
  bool headless = false;
  std::string script;    // headless: a path, or "-" for standard input
  std::string trace;     // headless: the trace file, "" for none
  int scale = 0;         // window scale 1-8; 0: the largest that fits the display
  std::string settings;  // --settings FILE: the settings file instead of its usual place
  bool printer_given = false;
  std::string printer;                // --printer TARGET
  std::array<std::string, 3> serial;  // --serial1..3 DEVICE
  host::FlowControl flow_control = host::FlowControl::rts_cts;
  bool eight_mhz_family = false;  // --machine-family 8mhz
  // --lang ja|en: the edition of the screens' texts (text/edition.h) for this run, set before the
  // program starts; unset: as choose_edition says.
  std::optional<text::edition> language;
  // --keep-lang ja|en: that edition for this run and every later start without --lang.
  std::optional<text::edition> kept_language;
};

// What chooses the edition when the command line does not: the environment variable
// MTFSIMUL_LANG, then the choice --keep-lang kept (host/kept_language.h); else Japanese.
inline constexpr const char* kLanguageVariable = "MTFSIMUL_LANG";
struct EditionSources {
  std::string environment;  // MTFSIMUL_LANG's value, "" when unset
  std::string kept;         // the kept file's word, "" when there is none
};
struct [[nodiscard]] EditionChoice {
  text::edition edition = text::edition::japanese;
  std::string notice;  // "" or one line, without the program's name: a value that was passed over
};
// --lang, else --keep-lang, else MTFSIMUL_LANG, else the kept choice, else Japanese. A variable
// that names no edition is passed over with a notice; a kept word that names none, silently.
[[nodiscard]] EditionChoice choose_edition(const PlatformOptions& o, const EditionSources& sources);
// The sources of this process: its environment and the kept file.
[[nodiscard]] EditionSources edition_sources();

// What a command line asks for: the program run with options, the usage (--help, -h), the
// version line (--version), or nothing because an option was refused (refusal: one line, without
// the program's name, outside input quoted through text::refusal).
struct [[nodiscard]] PlatformCommandLine {
  enum class Outcome { kRun, kHelp, kVersion, kRefused };
  Outcome outcome = Outcome::kRun;
  PlatformOptions options;
  std::string refusal;
};

// The option list that --help prints, one entry per row of the option table.
[[nodiscard]] std::string platform_usage(const std::string& program);
// Reads argv[1..argc) against the option table, in order: the first --help, --version or refusal
// ends it. Prints nothing; it looks at the file system only to refuse a file that cannot be written.
[[nodiscard]] PlatformCommandLine parse_platform_options(int argc, const char* const* argv);
// Connects m's ports as o says: the printer line (without --printer a new file per job in the
// working directory, named after program), the serial devices and flow control, the machine
// family bit; where the program's files are (data, settings; see device/machine/program_files.h).
void apply_platform_options(const PlatformOptions& o, const std::string& program, machine::Machine& m);

}  // namespace platform
