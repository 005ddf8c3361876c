// PNG writing through libpng (Linux side).
#include "host/png_writer.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#include "host/ending_signals.h"

namespace host {

namespace {

// The picture into file; false when any of it was not written.
[[nodiscard]] bool write_picture(FILE* file, const std::vector<uint32_t>& pixels, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(file);
    return false;
  }
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  // libpng's own errors come back here; the default handler has said them on standard error.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // A screen is large runs of a few colours: the fastest deflate level without row filters keeps
  // it small (about 15 KB) at a tenth of the default level's time, which was most of a snap.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t p = pixels[static_cast<size_t>(y) * width + x];
      row[x * 3] = static_cast<png_byte>(p >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  const bool written = std::fflush(file) == 0 && !std::ferror(file);
  return std::fclose(file) == 0 && written;
}

// The permissions a file made by fopen would get.
[[nodiscard]] mode_t usual_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool write_png(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) return false;
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    // A FIFO or a device (/dev/stdout) is written as it is: there is nothing to rename over.
    FILE* file = std::fopen(path.c_str(), "wb");
    return file != nullptr && write_picture(file, pixels, width, height);
  }
  // A file is written beside itself and renamed into place once whole: a failed write (a full
  // disk, a file size limit) leaves no cut picture, and an older file of that name as it was.
  std::vector<char> name(path.begin(), path.end());
  for (const char c : std::string(".XXXXXX")) name.push_back(c);
  name.push_back('\0');
  std::optional<EndingSignalsHeld> held(std::in_place);
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return false;
  const std::string temp_path = name.data();
  TemporaryFile temp(temp_path);
  held.reset();
  FILE* file = ::fchmod(fd, usual_mode()) == 0 ? ::fdopen(fd, "wb") : nullptr;
  if (file == nullptr) ::close(fd);
  const bool written = file != nullptr && write_picture(file, pixels, width, height);
  if (written && std::rename(temp_path.c_str(), path.c_str()) == 0) return true;
  const int reason = errno;
  ::unlink(temp_path.c_str());
  errno = reason;
  return false;
}

}  // namespace host
