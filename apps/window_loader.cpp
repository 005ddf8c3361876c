#include "window_loader.h"

#include "host/stderr_lines.h"
#include "program_module.h"

int run_window(machine::Machine& m, int scale, const std::function<void()>& program,
               const std::string& program_name, const std::string& window_name) {
  (void)program_name;  // report_lines names the program
  std::string why;
  void* found = program_module_entry(kWindowModuleName, "mtf_run_window", "the window front end", why);
  if (!found) {
    host::report_lines(why + "; --headless SCRIPT runs without it");
    return 1;
  }
  // The module stays loaded to the end: the machine may keep pointers into it.
  return reinterpret_cast<decltype(&mtf_run_window)>(found)(m, scale, program, window_name);
}
