#include "frontend/web/run_web.h"

#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <string_view>

#include "frontend/web/packed_files.h"
#include "frontend/web/page_bridge.h"
#include "frontend/web/page_printer_line.h"
#include "frontend/web/page_serial_line.h"
#include "frontend/web/web_host.h"
#include "host/stderr_lines.h"
#include "text/edition.h"

namespace web_frontend {

int run_web(int argc, char** argv, machine::Machine& m, const std::function<void()>& program,
            const char* program_name) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string_view(argv[i]) == "--lang")
      if (const auto language = text::edition_by_name(argv[i + 1])) text::set_edition(*language);
  host::set_program_name(program_name);  // the lines of the host's own on the page's console
  if (!m.font.load(kFontPath))
    std::fprintf(stderr, "%s: character patterns %s not found; text will not be drawn\n", program_name,
                 kFontPath);
  // The browser's C library starts with a umask of 0777, which would give every new file no
  // permissions at all; a Unix session starts with 022.
  ::umask(022);
  // The program's own files: the description packed with the page, the settings in storage.
  m.program_files.paths[host::kHelpFileName] = kHelpPath;
  m.program_files.paths[host::kEnglishHelpFileName] = kEnglishHelpPath;
  m.program_files.paths[host::kSettingsFileName] = kSettingsPath;
  // Printer jobs become downloads. Channel 1 is the Web Serial port chosen on the page (none:
  // nothing plugged in); channels 2 and 3 have no device.
  m.printer.set_line(make_page_printer_line(program_name));
  m.serial_setup.lines[0] = make_page_serial_line([&m](const std::string& text) { m.notice(text); });
  WebHost host;
  m.set_host(&host);
  int status = 0;
  try {
    program();
  } catch (const machine::RunEnded& end) {
    status = end.status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: internal error: %s\n", program_name, e.what());
    status = 1;
  }
  persist_files();
  m.set_host(nullptr);
  report_program_ended(status);
  return status;
}

}  // namespace web_frontend
