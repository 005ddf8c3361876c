// image_codecs() for a program that loads the codecs when it first needs them (image_codecs.h).
// Linked as the program's own object, so that the library's linked_image_codecs.cpp, and with it
// libpng, libtiff and DCMTK, stay out of the program.
#include <mutex>
#include <string>

#include "image/image_codecs.h"
#include "image_codecs_module.h"
#include "program_module.h"

namespace image {

const codec_table* image_codecs(std::string& why) {
  // Loaded once for the process; the same table (or refusal) for every caller after.
  static std::once_flag once;
  static const codec_table* table = nullptr;
  static std::string refusal;
  std::call_once(once, [] {
    void* entry =
        program_module_entry(kImageCodecsModuleName, kImageCodecsEntry, "the image codecs", refusal);
    if (entry) table = reinterpret_cast<const codec_table* (*)()>(entry)();
  });
  if (!table) why = refusal;
  return table;
}

}  // namespace image
