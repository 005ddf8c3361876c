#include "frontend/platform_options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "host/printer_line.h"
#include "text/build_version.h"
#include "text/message_text.h"

namespace platform {

namespace {

constexpr uint8_t kEightMhzFamilyBit = 0x80;

bool parse_scale(const char* v, int& scale) {
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  if (*v == '\0' || *end != '\0' || n < 1 || n > 8) return false;
  scale = static_cast<int>(n);
  return true;
}

// A name a file can be written under: not empty, not a directory, in a directory that exists.
bool usable_file_name(const std::string& name) {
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

bool parse_flow_control(const std::string& v, host::FlowControl& flow) {
  if (v == "rtscts")
    flow = host::FlowControl::rts_cts;
  else if (v == "xonxoff")
    flow = host::FlowControl::xon_xoff;
  else if (v == "none")
    flow = host::FlowControl::none;
  else
    return false;
  return true;
}

}  // namespace

std::string platform_usage(const std::string& program) {
  return "usage: " + program +
         " [options]\n"
         "  (no options)          open the " +
         program +
         " window\n"
         "  --scale N             window scale, 1 to 8 (default: the largest that fits the screen)\n"
         "  --headless SCRIPT     run without a window, keys from SCRIPT (a path, or - for standard input)\n"
         "  --trace FILE          headless: write the event trace (beep MS ..., exit STATUS) to FILE\n"
         "  --printer TARGET      the printer port: a file (bytes appended), a character device such as\n"
         "                        /dev/usb/lp0, or '|COMMAND' (a shell command that gets each job on its\n"
         "                        standard input); default: every job a new file in the working directory\n"
         "                        (" +
         program +
         "-TIME.hpgl for a plot, .prn for a hard copy)\n"
         "  --serial1 DEVICE      the tty of RS-232C channel 1 (a serial port, USB-serial adapter, pty);\n"
         "  --serial2 DEVICE      channels 2 and 3 likewise; a channel without a device has nothing\n"
         "  --serial3 DEVICE      connected\n"
         "  --flow-control MODE   serial handshake: rtscts (default), xonxoff or none\n"
         "  --machine-family F    10mhz (default, the 5/10 MHz family) or 8mhz: the rate clock of channel 1\n"
         "  --settings FILE       keep the settings in FILE instead of MTFSIMUL.DEF beside the program\n"
         "                        (build tree) or in $XDG_CONFIG_HOME/mtfsimul (installed)\n"
         "  --lang ja|en          the screens and the description in Japanese (default, the original's)\n"
         "                        or in English\n"
         "  --help                show this list\n"
         "  --version             show the version of this build\n";
}

int parse_platform_options(int argc, const char* const* argv, const std::string& program,
                           PlatformOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s: option %s needs %s\n", program.c_str(), a.c_str(), what);
        return nullptr;
      }
      return argv[++i];
    };
    auto refuse = [&](const std::string& why) {
      std::fprintf(stderr, "%s: %s\n", program.c_str(), why.c_str());
      return kStatusBadOption;
    };
    if (a == "--help" || a == "-h") {
      std::fputs(platform_usage(program).c_str(), stdout);
      return kStatusHelpShown;
    }
    if (a == "--version") {
      std::fputs(text::version_line(program).c_str(), stdout);
      return kStatusVersionShown;
    }
    if (a == "--headless") {
      const char* v = value("a script path or -");
      if (!v) return kStatusBadOption;
      o.headless = true;
      o.script = v;
    } else if (a == "--trace") {
      const char* v = value("a file name");
      if (!v) return kStatusBadOption;
      if (!usable_file_name(v))
        return refuse("--trace needs a file name it can write, not '" + text::shown_in_message(v) + "'");
      o.trace = v;
    } else if (a == "--scale") {
      const char* v = value("a number");
      if (!v) return kStatusBadOption;
      if (!parse_scale(v, o.scale))
        return refuse(std::string("--scale needs an integer from 1 to 8, not '") + v + "'");
    } else if (a == "--settings") {
      const char* v = value("a file name");
      if (!v) return kStatusBadOption;
      if (*v == '\0') return refuse("--settings needs a file name");
      o.settings = v;
    } else if (a == "--printer") {
      const char* v = value("a file, a device or |COMMAND");
      if (!v) return kStatusBadOption;
      if (*v == '\0' || std::string(v) == "|") return refuse("--printer needs a file, a device or |COMMAND");
      if (const std::string missing = missing_printer_directory(v); !missing.empty())
        return refuse("--printer '" + text::shown_in_message(v) + "': there is no directory '" +
                      text::shown_in_message(missing) + "'");
      o.printer_given = true;
      o.printer = v;
    } else if (a == "--serial1" || a == "--serial2" || a == "--serial3") {
      const char* v = value("a device");
      if (!v) return kStatusBadOption;
      if (*v == '\0') return refuse(a + " needs a device");
      o.serial[static_cast<size_t>(a.back() - '1')] = v;
    } else if (a == "--flow-control") {
      const char* v = value("rtscts, xonxoff or none");
      if (!v) return kStatusBadOption;
      if (!parse_flow_control(v, o.flow_control))
        return refuse(std::string("--flow-control takes rtscts, xonxoff or none, not '") + v + "'");
    } else if (a == "--machine-family") {
      const char* v = value("10mhz or 8mhz");
      if (!v) return kStatusBadOption;
      const std::string f = v;
      if (f != "10mhz" && f != "8mhz") return refuse("--machine-family takes 10mhz or 8mhz, not '" + f + "'");
      o.eight_mhz_family = f == "8mhz";
    } else if (a == "--lang") {
      const char* v = value("ja or en");
      if (!v) return kStatusBadOption;
      const std::optional<text::edition> language = text::edition_by_name(v);
      if (!language) return refuse("--lang takes ja or en, not '" + text::shown_in_message(v) + "'");
      o.language = *language;
    } else {
      return refuse("unknown option '" + text::shown_in_message(a) + "' (try --help)");
    }
  }
  if (!o.trace.empty() && !o.headless) {
    std::fprintf(stderr, "%s: --trace needs --headless\n", program.c_str());
    return kStatusBadOption;
  }
  return kGoOn;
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
