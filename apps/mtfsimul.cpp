// mtfsimul: the MTFSIMUL program on the emulated machine, in a window or headless.
// The options choose only the platform under the program, never what it computes or shows.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "device/machine/machine.h"
#include "device/machine_access.h"
#include "frontend/headless/headless_runner.h"
#include "shell/mtfsimul_main.h"
#ifdef MTF_HAVE_SDL
#include "frontend/sdl/run_sdl.h"
#endif

namespace {

// Reads the command line, prepares the emulated machine and runs mtfsimul_main on it through one
// of two front ends. The options are checked completely before any machine exists, so a bad one
// ends the program with status 2 and no window. The machine then gets its file paths and its font,
// is installed for the device layer, and is handed with the program's entry to the headless runner
// or, in a build that has it, the SDL window. The front end's result becomes the exit status.
constexpr const char* kUsage =
    "usage: mtfsimul [options]\n"
    "  (no options)        open the MTFSIMUL window\n"
    "  --scale N           window scale, an integer 1 to 8 (default: the largest that fits the screen)\n"
    "  --headless SCRIPT   run without a window, keys from SCRIPT (a path, or - for standard input)\n"
    "  --trace FILE        headless: write the event trace (beep MS ..., exit STATUS) to FILE\n"
    "  --settings FILE     keep the settings in FILE instead of MTFSIMUL.DEF in its usual place\n"
    "  --help              show this list\n";

struct Options {
  bool headless = false;
  std::string script;
  std::string trace;
  std::string settings;
  int scale = 0;  // 0: the largest that fits the display
};

// Returns -1 to go on, or the exit status to end with.
int parse_options(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it as an option. It is taken whatever it looks like: "--trace --headless" names a file
    // called --headless.
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "mtfsimul: option %s needs %s\n", a.c_str(), what);
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--headless") {
      const char* v = value("a script path or -");
      if (!v) return 2;
      o.headless = true;
      o.script = v;
    } else if (a == "--trace") {
      const char* v = value("a file name");
      if (!v) return 2;
      o.trace = v;
    } else if (a == "--settings") {
      const char* v = value("a file name");
      if (!v) return 2;
      // An empty name has to be refused here, because an empty settings string is how the rest of
      // the program sees that the option was not given.
      if (*v == '\0') {
        std::fprintf(stderr, "mtfsimul: --settings needs a file name\n");
        return 2;
      }
      o.settings = v;
    } else if (a == "--scale") {
      const char* v = value("a number");
      if (!v) return 2;
      char* end = nullptr;
      long n = std::strtol(v, &end, 10);
      // strtol stops at the first character it cannot use, so *end catches "3x", and the test of
      // *v catches an empty argument, which would otherwise read as 0. A number too large for long
      // is clamped by strtol and then fails the upper bound.
      if (*v == '\0' || *end != '\0' || n < 1 || n > 8) {
        std::fprintf(stderr, "mtfsimul: --scale needs an integer from 1 to 8, not '%s'\n", v);
        return 2;
      }
      o.scale = static_cast<int>(n);
    } else {
      std::fprintf(stderr, "mtfsimul: unknown option '%s' (try --help)\n", a.c_str());
      return 2;
    }
  }
  // Checked after the loop so that the two options may come in either order.
  if (!o.trace.empty() && !o.headless) {
    std::fprintf(stderr, "mtfsimul: --trace needs --headless\n");
    return 2;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  int status = parse_options(argc, argv, options);
  // --help ends here too, with status 0; only -1 goes on.
  if (status >= 0) return status;

  // Lives in main's frame, and the device layer and front end work on this one object, so it has
  // to stay in scope until the front end has returned.
  machine::Machine m;
  m.program_files = machine::locate_program_files(options.settings);
  const std::string font_path = m.program_files.paths[machine::kGlyphFileName];
  // A missing font is only reported and the run goes on, so a headless script still works without
  // it.
  if (!m.font.load(font_path))
    std::fprintf(stderr, "mtfsimul: character patterns %s not found; text will not be drawn\n",
                 font_path.c_str());
  // Comes after the paths and font are set and before either front end starts the program.
  device::install_machine(&m);

  // Tested before the window branch, so headless runs work in a build without SDL as well. A
  // --scale given along with it is accepted but has no effect.
  if (options.headless) return run_headless_from_path(m, options.script, options.trace, mtfsimul_main);
#ifdef MTF_HAVE_SDL
  return sdl_frontend::run_sdl(m, options.scale, mtfsimul_main, "MTFSIMUL");
#else
  std::fprintf(stderr, "mtfsimul: built without the window front end; use --headless SCRIPT\n");
  return 2;
#endif
}
