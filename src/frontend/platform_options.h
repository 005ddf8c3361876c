// The platform options of the programs on the emulated machine (mtfsimul, optiwav): the front
// end, the window scale, the headless script, and the host devices behind the machine's ports.
// They choose only what lies under the program, never what it computes or shows.
//
//   platform::PlatformOptions o;
//   int status = platform::parse_platform_options(argc, argv, "mtfsimul", o);
//   if (status >= 0) return status;          // --help (0) or a bad option (2), already reported
//   platform::apply_platform_options(o, "mtfsimul", machine);
#pragma once

#include <array>
#include <string>

#include "machine/machine.h"
#include "text/edition.h"

namespace platform {

inline constexpr int kGoOn = -1;
inline constexpr int kStatusHelpShown = 0;
inline constexpr int kStatusVersionShown = 0;
inline constexpr int kStatusBadOption = 2;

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
  // --lang ja|en: the edition of the screens' texts (text/edition.h), set before the program starts.
  text::edition language = text::edition::japanese;
};

// The option list that --help prints.
std::string platform_usage(const std::string& program);
// Parses argv. Returns kGoOn, or the exit status to end with: kStatusHelpShown after printing
// the usage on standard output (kStatusVersionShown after the version line, for --version),
// kStatusBadOption after a one-line message on standard error.
int parse_platform_options(int argc, const char* const* argv, const std::string& program, PlatformOptions& o);
// Connects m's ports as o says: the printer line (without --printer a new file per job in the
// working directory, named after program), the serial devices and flow control, the machine
// family bit; where the program's files are (data, settings; see device/machine/program_files.h).
void apply_platform_options(const PlatformOptions& o, const std::string& program, machine::Machine& m);

}  // namespace platform
