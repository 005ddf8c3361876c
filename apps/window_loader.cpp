#include "window_loader.h"

#include <dlfcn.h>

#include <cstdio>

#include "host/program_files.h"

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
    std::fprintf(stderr,
                 "%s: the window front end cannot be loaded (%s); --headless SCRIPT runs without it\n",
                 program_name.c_str(), module ? "no entry in it" : reason.c_str());
    return 1;
  }
  // The module stays loaded to the end: the machine may keep pointers into it.
  return entry(m, scale, program, window_name);
}
