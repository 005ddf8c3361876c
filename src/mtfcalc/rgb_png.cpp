/*
 * Encodes a picture as a PNG in memory, then puts it on disk. The rows are packed with zlib into
 * one IDAT chunk between IHDR and IEND, each framed by put_chunk. The finished bytes go to a
 * temporary beside the target and reach the real name only by rename, so a failed write leaves
 * whatever stood there untouched.
 */
#include "mtfcalc/rgb_png.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "text/message_text.h"

namespace mtfcalc {

namespace {

// Highest byte first, as PNG stores its numbers: 640 becomes 00 00 02 80.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void put_chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put_u32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers type and data but not the length just written, so it starts here.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  put_u32(out, static_cast<uint32_t>(crc));
}

}  // namespace

core::refusal write_rgb_png(const std::string& path, const rgb_picture& picture) {
  const std::string name = text::shown_name(path);
  const size_t row = static_cast<size_t>(picture.width) * 3;
  std::vector<uint8_t> raw;
  raw.reserve((row + 1) * static_cast<size_t>(picture.height));
  for (int32_t y = 0; y < picture.height; ++y) {
    raw.push_back(0);  // no filter
    // Needs picture.rgb to hold width x height x 3 bytes: row y starts at byte 3 x width x y.
    const auto first = picture.rgb.begin() + static_cast<long>(row * static_cast<size_t>(y));
    raw.insert(raw.end(), first, first + static_cast<long>(row));
  }
  // An upper bound going in; compress2 replaces it with the size used, to which packed is then
  // cut.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
    return name + ": cannot compress the picture";
  packed.resize(packed_size);
  std::vector<uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  put_u32(header, static_cast<uint32_t>(picture.width));
  put_u32(header, static_cast<uint32_t>(picture.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  put_chunk(file, "IHDR", header);
  put_chunk(file, "IDAT", packed);
  put_chunk(file, "IEND", {});
  const std::string temporary = path + ".part";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (out == nullptr) return name + ": " + std::strerror(errno);
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // Kept before fclose, which may change errno. fclose can itself be the call that fails, when it
  // flushes buffered bytes.
  const int write_errno = errno;
  if (std::fclose(out) != 0 || !written) {
    const int saved = written ? errno : write_errno;
    std::remove(temporary.c_str());
    return name + ": " + std::strerror(saved);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int saved = errno;
    std::remove(temporary.c_str());
    return name + ": " + std::strerror(saved);
  }
  return std::nullopt;
}

}  // namespace mtfcalc
