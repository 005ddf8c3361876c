#include "platform_main.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "device/machine_access.h"
#include "frontend/headless/headless_runner.h"
#include "frontend/platform_options.h"
#include "host/ending_signals.h"
#include "host/fd_io.h"
#include "host/kept_language.h"
#include "host/stderr_lines.h"
#include "machine/machine.h"
#include "shell/program_state.h"
#include "text/build_version.h"
#include "text/edition.h"
#include "text/message_text.h"
#include "text/refusal.h"
#ifdef MTF_HAVE_SDL
#include "window_loader.h"
#endif

using namespace device;

namespace {

// text on standard output, and status; a text that did not arrive whole is said on standard
// error instead, with its own status.
int shown(const std::string& text, int status) {
  if (host::write_all(STDOUT_FILENO, text.data(), text.size()) && host::close_standard_output())
    return status;
  host::report_lines(std::string("cannot write standard output: ") + std::strerror(errno));
  return platform::kStatusOutputNotWritten;
}

}  // namespace

int run_on_platform(int argc, char** argv, const std::string& program_name, const std::string& window_name,
                    const std::function<void()>& program, const std::string& program_version) {
  // Every line on standard error names the program; a signal that ends it puts the ttys back; a
  // write that cannot go through (standard error included) fails instead of ending the run.
  host::set_program_name(program_name);
  host::install_ending_signal_handlers();
  host::ignore_write_signals();
  const platform::PlatformCommandLine command_line = platform::parse_platform_options(argc, argv);
  switch (command_line.outcome) {
    case platform::PlatformCommandLine::Outcome::kHelp:
      return shown(platform::platform_usage(program_name), platform::kStatusHelpShown);
    case platform::PlatformCommandLine::Outcome::kVersion:
      return shown(program_version.empty() ? text::version_line(program_name)
                                           : text::version_line(program_name, program_version),
                   platform::kStatusVersionShown);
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
    host::report_lines("character patterns " + text::shown_name(font_path) +
                       " not found; text will not be drawn");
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
