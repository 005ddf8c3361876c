// image_codecs() for a program that loads the codecs when it first needs them (image_codecs.h).
// Linked as the program's own object, so that the library's linked_image_codecs.cpp, and with it
// libpng, libtiff and DCMTK, stay out of the program.
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <mutex>
#include <string>

#include "image/image_codecs.h"
#include "image_codecs_module.h"
#include "text/message_text.h"

namespace image {

namespace {

std::string program_directory() {
  char buffer[PATH_MAX];
  const ssize_t got = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (got <= 0) return ".";
  const std::string path(buffer, static_cast<size_t>(got));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

struct loaded_codecs {
  const codec_table* table = nullptr;
  std::string why;
};

loaded_codecs load() {
  loaded_codecs loaded;
  const std::string directory = program_directory();
  void* module = nullptr;
  for (const std::string& path :
       {directory + "/" + kImageCodecsModuleName, directory + "/../lib/mtfsimul/" + kImageCodecsModuleName}) {
    // The module stays loaded to the end: results may point into it.
    module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module) break;
    if (loaded.why.empty()) loaded.why = text::shown_name(::dlerror());
  }
  auto* entry =
      module ? reinterpret_cast<const codec_table* (*)()>(::dlsym(module, kImageCodecsEntry)) : nullptr;
  if (!entry) {
    loaded.why =
        "the image codecs cannot be loaded (" + (module ? std::string("no entry in them") : loaded.why) + ")";
    return loaded;
  }
  loaded.table = entry();
  return loaded;
}

}  // namespace

const codec_table* image_codecs(std::string& why) {
  // Loaded once for the process; the same table (or refusal) for every caller after.
  static std::once_flag once;
  static loaded_codecs loaded;
  std::call_once(once, [] { loaded = load(); });
  if (!loaded.table) why = loaded.why;
  return loaded.table;
}

}  // namespace image
