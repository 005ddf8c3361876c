#include "window_loader.h"

#include <dlfcn.h>

#include <cstdio>

#include "host/program_files.h"
#include "host/stderr_lines.h"
#include "text/message_text.h"

int run_window(machine::Machine& m, int scale, const std::function<void()>& program,
               const std::string& program_name, const std::string& window_name) {
  const std::string directory = host::executable_directory();
  std::string reason;
  void* module = nullptr;
  for (const std::string& path :
       {directory + "/" + kWindowModuleName, directory + "/../lib/mtfsimul/" + kWindowModuleName}) {
    module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module) break;
    if (reason.empty()) reason = ::dlerror();
  }
  auto* entry =
      module ? reinterpret_cast<decltype(&mtf_run_window)>(::dlsym(module, "mtf_run_window")) : nullptr;
  if (!entry) {
    (void)program_name;  // report_lines names the program
    host::report_lines("the window front end cannot be loaded (" +
                       (module ? std::string("no entry in it") : text::shown_name(reason)) +
                       "); --headless SCRIPT runs without it");
    return 1;
  }
  // The module stays loaded to the end: the machine may keep pointers into it.
  return entry(m, scale, program, window_name);
}
