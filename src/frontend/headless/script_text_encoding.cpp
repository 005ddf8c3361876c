#include "frontend/headless/script_text_encoding.h"

#include <iconv.h>

#include <cerrno>

namespace headless {

bool utf8_to_sjis(std::string_view utf8, std::string& sjis) {
  sjis.clear();
  // One descriptor for the whole program; the system is single-threaded.
  static iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  while (in_left > 0) {
    char buffer[256];
    char* out = buffer;
    size_t out_left = sizeof buffer;
    size_t r = iconv(cd, &in, &in_left, &out, &out_left);
    sjis.append(buffer, static_cast<size_t>(out - buffer));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      // EILSEQ: invalid or unmappable; EINVAL: a sequence cut off at the end.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      return false;
    }
  }
  return true;
}

}  // namespace headless
