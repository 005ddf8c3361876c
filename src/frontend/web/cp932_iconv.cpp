// iconv for the browser build. The C library of the browser build knows no CP932, and the machine
// converts with iconv (UTF-8 <-> CP932, CP932 -> UTF-32LE). These definitions take the place of
// the library's for those conversions, from the table the build makes with the native iconv
// (web/host_tools/make_cp932_table.cpp), so the page converts exactly as the native program.
// Any other pair of character sets is refused (EINVAL), as an iconv without it does.
#include <iconv.h>
#include <strings.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frontend/web/packed_files.h"

namespace {

constexpr uint16_t kNone = 0xFFFF;
constexpr uint16_t kLeadByte = 0xFFFE;
constexpr size_t kTableWords = 65536;
constexpr size_t kFailed = static_cast<size_t>(-1);

struct Cp932Table {
  std::vector<uint16_t> decode, encode;
};

// Read once; empty when the packed table is missing (every conversion then fails).
const Cp932Table& table() {
  static const Cp932Table t = [] {
    Cp932Table loaded;
    std::FILE* f = std::fopen(web_frontend::kCp932TablePath, "rb");
    if (!f) return loaded;
    std::vector<unsigned char> bytes(kTableWords * 4);
    const bool whole = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    std::fclose(f);
    if (!whole) return loaded;
    loaded.decode.resize(kTableWords);
    loaded.encode.resize(kTableWords);
    for (size_t i = 0; i < kTableWords; ++i) {
      loaded.decode[i] = static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
      loaded.encode[i] =
          static_cast<uint16_t>(bytes[2 * (kTableWords + i)] | bytes[2 * (kTableWords + i) + 1] << 8);
    }
    return loaded;
  }();
  return t;
}

enum class Direction { kUtf8ToCp932, kCp932ToUtf8, kCp932ToUtf32le };

// The descriptors are three fixed objects: no state survives between calls.
constexpr Direction kDirections[] = {Direction::kUtf8ToCp932, Direction::kCp932ToUtf8,
                                     Direction::kCp932ToUtf32le};

// iconv_t is a pointer to non-const; iconv only ever reads through it.
iconv_t descriptor_of(const Direction& d) {
  return const_cast<Direction*>(&d);
}

bool same_name(const char* a, const char* b) {
  return strcasecmp(a, b) == 0;
}

size_t fail(int error) {
  errno = error;
  return kFailed;
}

// One code point from UTF-8: its length, 0 for bytes that are no character, -1 when cut short.
int decode_utf8(const unsigned char* s, size_t left, uint32_t& cp) {
  const unsigned char b = s[0];
  int n = 0;
  uint32_t min = 0;
  if (b < 0x80) {
    cp = b;
    return 1;
  } else if (b >= 0xC2 && b <= 0xDF) {
    n = 2, cp = b & 0x1F, min = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3, cp = b & 0x0F, min = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4, cp = b & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  for (int i = 1; i < n; ++i) {
    if (static_cast<size_t>(i) >= left) return -1;
    if ((s[i] & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (s[i] & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

size_t utf8_to_cp932(char** in, size_t* in_left, char** out, size_t* out_left) {
  const Cp932Table& t = table();
  while (*in_left > 0) {
    uint32_t cp = 0;
    const int n = decode_utf8(reinterpret_cast<const unsigned char*>(*in), *in_left, cp);
    if (n < 0) return fail(EINVAL);
    if (n == 0 || cp >= kTableWords || t.encode.empty() || t.encode[cp] == kNone) return fail(EILSEQ);
    const uint16_t code = t.encode[cp];
    const size_t bytes = code > 0xFF ? 2 : 1;
    if (*out_left < bytes) return fail(E2BIG);
    if (bytes == 2) *(*out)++ = static_cast<char>(code >> 8);
    *(*out)++ = static_cast<char>(code & 0xFF);
    *out_left -= bytes;
    *in += n;
    *in_left -= static_cast<size_t>(n);
  }
  return 0;
}

size_t cp932_to_unicode(Direction d, char** in, size_t* in_left, char** out, size_t* out_left) {
  const Cp932Table& t = table();
  while (*in_left > 0) {
    if (t.decode.empty()) return fail(EILSEQ);
    const auto* s = reinterpret_cast<const unsigned char*>(*in);
    uint16_t cp = t.decode[s[0]];
    size_t used = 1;
    if (cp == kLeadByte) {
      if (*in_left < 2) return fail(EINVAL);
      cp = t.decode[s[0] << 8 | s[1]];
      used = 2;
    }
    if (cp == kNone || cp == kLeadByte) return fail(EILSEQ);
    unsigned char encoded[4];
    size_t length = 0;
    if (d == Direction::kCp932ToUtf32le) {
      encoded[0] = cp & 0xFF, encoded[1] = cp >> 8, encoded[2] = 0, encoded[3] = 0;
      length = 4;
    } else if (cp < 0x80) {
      encoded[0] = static_cast<unsigned char>(cp);
      length = 1;
    } else if (cp < 0x800) {
      encoded[0] = static_cast<unsigned char>(0xC0 | cp >> 6);
      encoded[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
      length = 2;
    } else {
      encoded[0] = static_cast<unsigned char>(0xE0 | cp >> 12);
      encoded[1] = static_cast<unsigned char>(0x80 | (cp >> 6 & 0x3F));
      encoded[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
      length = 3;
    }
    if (*out_left < length) return fail(E2BIG);
    std::memcpy(*out, encoded, length);
    *out += length;
    *out_left -= length;
    *in += used;
    *in_left -= used;
  }
  return 0;
}

}  // namespace

extern "C" {

iconv_t iconv_open(const char* to, const char* from) {
  if (same_name(to, "CP932") && same_name(from, "UTF-8")) return descriptor_of(kDirections[0]);
  if (same_name(to, "UTF-8") && same_name(from, "CP932")) return descriptor_of(kDirections[1]);
  if (same_name(to, "UTF-32LE") && same_name(from, "CP932")) return descriptor_of(kDirections[2]);
  errno = EINVAL;
  return reinterpret_cast<iconv_t>(-1);
}

size_t iconv(iconv_t cd, char** in, size_t* in_left, char** out, size_t* out_left) {
  if (!in || !*in || !in_left) return 0;  // back to the initial state: there is no other
  if (!out || !*out || !out_left) return fail(E2BIG);
  const Direction d = *static_cast<const Direction*>(cd);
  if (d == Direction::kUtf8ToCp932) return utf8_to_cp932(in, in_left, out, out_left);
  return cp932_to_unicode(d, in, in_left, out, out_left);
}

int iconv_close(iconv_t) {
  return 0;
}

}  // extern "C"
