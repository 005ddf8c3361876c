// prnview: the pages of a file of dot-printer bytes (a screen hard copy) as PNG pictures.
//
//   prnview FILE [PREFIX]    writes PREFIX-1.png, PREFIX-2.png ... (PREFIX: FILE without its
//                            suffix), one per page, black dots on white paper
//
// Exit status: 0 pages written, 1 the file unreadable, refused (cut short, garbled, no page)
// or a picture not written, 2 wrong usage. Byte sequences it does not know are named on
// standard error and stepped over.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "host/png_writer.h"
#include "machine/render.h"
#include "printout/printout.h"

namespace {

constexpr int kStatusWritten = 0;
constexpr int kStatusFailed = 1;
constexpr int kStatusUsage = 2;
constexpr uint32_t kPaper = 0xFFFFFF;
constexpr uint32_t kInk = 0x000000;

std::string default_prefix(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
    return path;
  return path.substr(0, dot);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: prnview FILE [PREFIX]\n", stderr);
    return kStatusUsage;
  }
  const std::string path = argv[1];
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "prnview: cannot read %s\n", path.c_str());
    return kStatusFailed;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    std::fprintf(stderr, "prnview: cannot read %s\n", path.c_str());
    return kStatusFailed;
  }

  printout::Printout pages;
  std::string error;
  const bool ok = printout::decode_printout(bytes, pages, error);
  for (const auto& s : pages.skipped)
    std::fprintf(stderr, "prnview: %s: unknown bytes skipped at %s\n", path.c_str(),
                 printout::describe_skipped(s).c_str());
  if (!ok) {
    std::fprintf(stderr, "prnview: %s: not a printout this viewer can show: %s\n", path.c_str(),
                 error.c_str());
    return kStatusFailed;
  }

  const std::string prefix = argc == 3 ? argv[2] : default_prefix(path);
  for (size_t p = 0; p < pages.pages.size(); ++p) {
    const printout::Page& page = pages.pages[p];
    const std::vector<uint8_t> dots = printout::page_dots(page);
    std::vector<uint32_t> picture(dots.size());
    for (size_t k = 0; k < dots.size(); ++k) picture[k] = dots[k] ? kInk : kPaper;
    const std::string out = prefix + "-" + std::to_string(p + 1) + ".png";
    if (!host::write_png(out, picture, page.width, page.height)) {
      std::fprintf(stderr, "prnview: cannot write %s\n", out.c_str());
      return kStatusFailed;
    }
    std::printf("%s: page %zu (%s, %d x %d dots)\n", out.c_str(), p + 1,
                page.family == device::kNecPrFamily ? "NEC PR" : "ESC/P", page.width, page.height);
  }
  return kStatusWritten;
}
