#include "platform_main.h"

#include <cstdio>

#include "device/machine_access.h"
#include "frontend/headless/headless_runner.h"
#include "frontend/platform_options.h"
#include "host/ending_signals.h"
#include "host/kept_language.h"
#include "host/stderr_lines.h"
#include "machine/machine.h"
#include "shell/program_state.h"
#include "text/build_version.h"
#include "text/edition.h"
#include "text/refusal.h"
#ifdef MTF_HAVE_SDL
#include "window_loader.h"
#endif

using namespace device;

int run_on_platform(int argc, char** argv, const std::string& program_name, const std::string& window_name,
                    const std::function<void()>& program, const std::string& program_version) {
  // Every line on standard error names the program; a signal that ends it puts the ttys back.
  host::set_program_name(program_name);
  host::install_ending_signal_handlers();
  const platform::PlatformCommandLine command_line = platform::parse_platform_options(argc, argv);
  switch (command_line.outcome) {
    case platform::PlatformCommandLine::Outcome::kHelp:
      std::fputs(platform::platform_usage(program_name).c_str(), stdout);
      return platform::kStatusHelpShown;
    case platform::PlatformCommandLine::Outcome::kVersion:
      std::fputs((program_version.empty() ? text::version_line(program_name)
                                          : text::version_line(program_name, program_version))
                     .c_str(),
                 stdout);
      return platform::kStatusVersionShown;
    case platform::PlatformCommandLine::Outcome::kRefused:
      host::report_lines(command_line.refusal);
      return platform::kStatusBadOption;
    case platform::PlatformCommandLine::Outcome::kRun:
      break;
  }
  const platform::PlatformOptions& options = command_line.options;

  machine::Machine m;
  platform::apply_platform_options(options, program_name, m);
  const std::string font_path = m.program_files.paths[host::kGlyphFileName];
  if (!m.font.load(font_path))
    std::fprintf(stderr, "%s: character patterns %s not found; text will not be drawn\n",
                 program_name.c_str(), font_path.c_str());
  // The program's state beside its machine, installed first: installing the machine resets the
  // device layer's part of it.
  shell::program_state state;
  shell::install_program_state(&state);
  device::install_machine(&m);
  if (options.kept_language) {
    const std::string path = host::kept_language_path();
    if (const std::string why = host::keep_language(path, text::edition_name(*options.kept_language));
        !why.empty())
      host::report_lines(text::refusal("--keep-lang: the choice could not be kept in {}: ", path) + why);
  }
  const platform::EditionChoice edition = platform::choose_edition(options, platform::edition_sources());
  if (!edition.notice.empty()) host::report_lines(edition.notice);
  text::set_edition(edition.edition);

  int result;
  if (options.headless) {
    result = run_headless_from_path(m, options.script, options.trace, program);
  } else {
#ifdef MTF_HAVE_SDL
    result = run_window(m, options.scale, program, program_name, window_name);
#else
    (void)window_name;
    std::fprintf(stderr, "%s: built without the window front end; use --headless SCRIPT\n",
                 program_name.c_str());
    result = 2;
#endif
  }
  device::install_machine(nullptr);
  shell::install_program_state(nullptr);
  return result;
}
