#include "program_module.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include "text/message_text.h"

namespace {

// The program's directory. host::executable_directory says the same, but mtfcalc, which opens
// modules too, holds nothing of the host layer.
std::string program_directory() {
  char buffer[PATH_MAX];
  const ssize_t got = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (got <= 0 || static_cast<size_t>(got) >= sizeof buffer) return {};
  const std::string path(buffer, static_cast<size_t>(got));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

void* program_module_entry(const char* module, const char* entry, const std::string& what, std::string& why) {
  const std::string directory = program_directory();
  std::string reason;
  void* opened = nullptr;
  for (const std::string& path : {directory + "/" + module, directory + "/../lib/mtfsimul/" + module}) {
    // Never closed: what it hands out may be used to the end.
    opened = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (opened) break;
    if (reason.empty()) reason = text::shown_name(::dlerror());
  }
  void* found = opened ? ::dlsym(opened, entry) : nullptr;
  if (!found) why = what + " cannot be loaded (" + (opened ? std::string("no entry in it") : reason) + ")";
  return found;
}
