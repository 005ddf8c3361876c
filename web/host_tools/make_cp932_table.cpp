// make_cp932_table OUT: writes the CP932 <-> Unicode table the browser build converts with, taken
// from this machine's iconv, so that the page converts exactly as the native program does.
// The browser's C library has no CP932 of its own.
//
// The file is two arrays of 65536 little-endian 16-bit words:
//   decode[b] for a single byte b, decode[lead << 8 | trail] for a pair: the code point,
//     kNone when the bytes do not convert, kLeadByte in decode[b] for a byte that starts a pair;
//   encode[code point]: the byte (below 100h) or the pair (lead << 8 | trail), kNone when none.
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr uint16_t kNone = 0xFFFF;
constexpr uint16_t kLeadByte = 0xFFFE;

enum class Result { kOk, kIncomplete, kInvalid };

// Converts in to out with cd from its initial state; kOk only when all of in was consumed.
Result convert(iconv_t cd, std::vector<char> in, std::vector<char>& out) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  out.assign(16, 0);
  char* src = in.data();
  size_t src_left = in.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  const size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
  out.resize(out.size() - dst_left);
  if (r == static_cast<size_t>(-1)) return errno == EINVAL ? Result::kIncomplete : Result::kInvalid;
  return src_left == 0 ? Result::kOk : Result::kInvalid;
}

// One code point from UTF-32LE bytes, kNone unless there is exactly one in the BMP.
uint16_t single_code_point(const std::vector<char>& utf32) {
  if (utf32.size() != 4) return kNone;
  const auto b = [&](int i) { return static_cast<uint32_t>(static_cast<unsigned char>(utf32[i])); };
  const uint32_t cp = b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
  return cp < kLeadByte ? static_cast<uint16_t>(cp) : kNone;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_cp932_table OUT\n");
    return 2;
  }
  iconv_t to_unicode = iconv_open("UTF-32LE", "CP932");
  iconv_t from_unicode = iconv_open("CP932", "UTF-32LE");
  if (to_unicode == reinterpret_cast<iconv_t>(-1) || from_unicode == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "make_cp932_table: this iconv has no CP932\n");
    return 1;
  }
  std::vector<uint16_t> decode(65536, kNone), encode(65536, kNone);
  std::vector<char> out;
  for (int b = 0; b < 256; ++b) {
    const Result r = convert(to_unicode, {static_cast<char>(b)}, out);
    if (r == Result::kOk) decode[b] = single_code_point(out);
    if (r == Result::kIncomplete) decode[b] = kLeadByte;
  }
  for (int lead = 0x80; lead < 256; ++lead) {
    if (decode[lead] != kLeadByte) continue;
    for (int trail = 0; trail < 256; ++trail)
      if (convert(to_unicode, {static_cast<char>(lead), static_cast<char>(trail)}, out) == Result::kOk)
        decode[lead << 8 | trail] = single_code_point(out);
  }
  for (uint32_t cp = 0; cp < kLeadByte; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::vector<char> utf32 = {static_cast<char>(cp & 0xFF), static_cast<char>(cp >> 8 & 0xFF), 0, 0};
    if (convert(from_unicode, utf32, out) != Result::kOk) continue;
    if (out.size() == 1) encode[cp] = static_cast<unsigned char>(out[0]);
    if (out.size() == 2)
      encode[cp] =
          static_cast<uint16_t>(static_cast<unsigned char>(out[0]) << 8 | static_cast<unsigned char>(out[1]));
  }
  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f) {
    std::perror(argv[1]);
    return 1;
  }
  bool ok = true;
  for (const auto* table : {&decode, &encode})
    for (uint16_t w : *table) {
      const unsigned char bytes[2] = {static_cast<unsigned char>(w & 0xFF),
                                      static_cast<unsigned char>(w >> 8)};
      ok = ok && std::fwrite(bytes, 1, 2, f) == 2;
    }
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::fprintf(stderr, "make_cp932_table: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
