// make_page_pack OUT.gz PATH=FILE...: packs the files the page's programs read into one gzip file
// that both pages fetch (web/mtfsimul_page.js unpacks it into the browser's file system before
// the program starts). PATH is where the file appears there, FILE where it is on this machine.
//
// The unpacked layout: the 8 bytes "MTFPACK1", then for each file its PATH's length (32-bit
// little-endian), PATH, its size (32-bit little-endian) and its bytes.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_page_pack OUT.gz PATH=FILE...\n");
    return 2;
  }
  std::vector<uint8_t> pack = {'M', 'T', 'F', 'P', 'A', 'C', 'K', '1'};
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0) {
      std::fprintf(stderr, "make_page_pack: %s is not PATH=FILE\n", argv[i]);
      return 2;
    }
    std::ifstream in(arg.substr(eq + 1), std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "make_page_pack: cannot read %s\n", arg.c_str() + eq + 1);
      return 1;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    put_u32(pack, static_cast<uint32_t>(eq));
    pack.insert(pack.end(), arg.begin(), arg.begin() + static_cast<std::ptrdiff_t>(eq));
    put_u32(pack, static_cast<uint32_t>(bytes.size()));
    pack.insert(pack.end(), bytes.begin(), bytes.end());
  }

  // gzip (window bits 15 + 16), the best compression; no file name or time in the header.
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return 1;
  std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(pack.size())) + 64);
  z.next_in = pack.data();
  z.avail_in = static_cast<uInt>(pack.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) {
    std::fprintf(stderr, "make_page_pack: compression failed\n");
    return 1;
  }
  const std::string temporary = std::string(argv[1]) + ".part";
  std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  file.close();
  if (!file || std::rename(temporary.c_str(), argv[1]) != 0) {
    std::fprintf(stderr, "make_page_pack: cannot write %s\n", argv[1]);
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
