/*
 * Checks an image, encodes its linear values as stored samples and has the chosen format's writer
 * put them in a temporary file, which is renamed over the target. The shape check must come before
 * the encoding, which tests nothing itself. The helpers and writers give the cause alone, and
 * write_image puts the file's name before it. Once the temporary file exists, a failure in
 * writing, flushing or renaming removes it and leaves the target as it was.
 */
#include "image/write_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "image/encoded_samples.h"
#include "image/image_codecs.h"
#include "image/pnm_format.h"
#include "text/message_text.h"

namespace image {

namespace {

// Only the path's characters are lowered, so tail must be given in lower case: "A.PNG" matches
// ".png".
bool ends_with(std::string_view path, std::string_view tail) {
  if (path.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(path[path.size() - tail.size() + i])) != tail[i])
      return false;
  return true;
}

const char* format_name(image_format format) {
  switch (format) {
    case image_format::png:
      return "PNG";
    case image_format::tiff:
      return "TIFF";
    case image_format::pgm:
      return "PGM";
    case image_format::dicom:
      return "DICOM";
    case image_format::from_extension:
      break;
  }
  return "?";
}

// The order matters: sizes and channels are known to be positive before they are multiplied, and
// before the last check divides by them.
core::refusal shape_refusal(const image_to_write& image, image_format format) {
  if (image.width <= 0 || image.height <= 0)
    return "has no pixels (" + std::to_string(image.width) + " x " + std::to_string(image.height) + ")";
  if (!(image.channels == 1 || (image.channels == 3 && format == image_format::png)))
    return std::string(format_name(format)) + " is written with " +
           (format == image_format::png ? "1 or 3 channels" : "1 channel") + ", not " +
           std::to_string(image.channels);
  // Widened before multiplying, since 70000 x 70000 would overflow 32 bits.
  if (image.value.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) *
                                static_cast<size_t>(image.channels))
    return std::to_string(image.value.size()) + " values for " + std::to_string(image.width) + " x " +
           std::to_string(image.height) + " pixels" +
           (image.channels == 1 ? "" : " of " + std::to_string(image.channels) + " channels");
  const bool bits_ok =
      image.bits == 8 || image.bits == 16 || (image.bits == 32 && format == image_format::tiff);
  if (!bits_ok)
    return std::string(format_name(format)) + " is written with 8 or 16 bits" +
           (format == image_format::tiff ? ", or 32 (float)" : "") + ", not " + std::to_string(image.bits);
  if (core::refusal why = core::gamma_refusal(image.gamma)) return "gamma " + *why;
  if (image.pitch_mm && !(std::isfinite(*image.pitch_mm) && *image.pitch_mm > 0))
    return "the pitch must be a finite number above 0";
  // For 3 channels and width 4, value 17 belongs to pixel 5, reported as (1, 1). A NaN let through
  // here would survive the clamp in encoded and have no integer code.
  for (size_t i = 0; i < image.value.size(); ++i)
    if (!std::isfinite(image.value[i]))
      return "the value at pixel (" + std::to_string(i / image.channels % image.width) + ", " +
             std::to_string(i / image.channels / image.width) + ") is not a finite number";
  return std::nullopt;
}

// Fills real for 32 bits and code for 8 or 16, never both. Relies on shape_refusal having passed
// the image.
encoded_samples encoded(const image_to_write& image) {
  encoded_samples s;
  s.width = image.width;
  s.height = image.height;
  s.bits = image.bits;
  s.channels = image.channels;
  s.pitch_mm = image.pitch_mm;
  s.compression = image.compression;
  const double inverse = 1.0 / image.gamma;
  // The power is taken of the magnitude and the sign put back, because a float sample is not
  // clamped and pow of a negative base with a fractional exponent is NaN.
  auto encode = [&](double v) {
    return image.gamma == 1.0 ? v : std::copysign(std::pow(std::fabs(v), inverse), v);
  };
  if (image.bits == 32) {
    s.real.resize(image.value.size());
    for (size_t i = 0; i < image.value.size(); ++i) s.real[i] = static_cast<float>(encode(image.value[i]));
    return s;
  }
  const double full = image.bits == 8 ? 255.0 : 65535.0;
  s.code.resize(image.value.size());
  // Clamping first keeps the result within the code range. At 8 bits and gamma 2, 0.25 encodes to
  // 0.5, then 127.5, which rounds to 128.
  for (size_t i = 0; i < image.value.size(); ++i)
    s.code[i] =
        static_cast<uint16_t>(std::lround(encode(std::clamp<double>(image.value[i], 0.0, 1.0)) * full));
  return s;
}

// The mode a new file gets: 0666 less the process's umask (read, not set, so no thread sees
// it change).
mode_t new_file_mode() {
  // The line holds the mask in octal: 0022 gives 0644.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Umask:", 0) == 0)
      return static_cast<mode_t>(0666 & ~std::stoul(line.substr(6), nullptr, 8));
  // Used when the status file can't be read or has no such line.
  return 0644;
}

}  // namespace

std::optional<image_format> format_of_extension(std::string_view path) {
  if (ends_with(path, ".png")) return image_format::png;
  if (ends_with(path, ".tif") || ends_with(path, ".tiff")) return image_format::tiff;
  if (ends_with(path, ".pgm")) return image_format::pgm;
  if (ends_with(path, ".dcm") || ends_with(path, ".dicom")) return image_format::dicom;
  return std::nullopt;
}

core::refusal write_image(const std::string& path, const image_to_write& image) {
  const std::string name = text::shown_name(path) + ": ";
  image_format format = image.format;
  if (format == image_format::from_extension) {
    // The name is consulted only when no format was asked for; an explicit one wins whatever the
    // path ends in.
    const std::optional<image_format> told = format_of_extension(path);
    if (!told) return name + "the name ends in none of .png, .tif, .tiff, .pgm, .dcm: which format?";
    format = *told;
  }
  if (core::refusal why = shape_refusal(image, format)) return name + *why;
  const encoded_samples samples = encoded(image);
  std::string unavailable;
  // PGM is written without the codec table, so it works even when the table is unavailable.
  // Settling this before the temporary file is made leaves nothing to remove on refusal.
  const codec_table* codecs = format == image_format::pgm ? nullptr : image_codecs(unavailable);
  if (format != image_format::pgm && !codecs) return name + unavailable;

  // A temporary file beside the target, renamed over it once whole.
  const size_t slash = path.rfind('/');
  // The directory keeps its slash, so "out/a.png" gives "out/.a.png.XXXXXX". Staying in the
  // target's directory matters because rename can't cross file systems.
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string temporary = directory + "." + base + ".XXXXXX";
  // mkstemp replaces the X's in place, so temporary then holds the real name. It creates the file
  // for its owner alone, hence the mode set next; the descriptor is closed because the writers
  // open the file by path.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return name + std::strerror(errno);
  ::fchmod(fd, new_file_mode());
  ::close(fd);
  // Holds the first failure; each later step runs only while it is unset.
  core::refusal why;
  switch (format) {
    case image_format::png:
      why = codecs->write_png(temporary, samples);
      break;
    case image_format::tiff:
      why = codecs->write_tiff(temporary, samples);
      break;
    case image_format::pgm:
      why = write_pgm(temporary, samples);
      break;
    case image_format::dicom:
      why = codecs->write_dicom(temporary, samples);
      break;
    case image_format::from_extension:
      break;
  }
  // The contents are flushed before the rename, so that a crash can't leave the final name on data
  // that never reached the disk. fsync acts on the file, so a new read-only descriptor serves.
  if (!why) {
    const int synced = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    // The error text is taken before close, which could change errno.
    if (synced < 0 || ::fsync(synced) != 0) why = std::strerror(errno);
    if (synced >= 0) ::close(synced);
  }
  // The rename replaces an existing target in one step, so a reader sees either the old file or
  // the whole new one.
  if (!why && ::rename(temporary.c_str(), path.c_str()) != 0) why = std::strerror(errno);
  if (why) {
    ::unlink(temporary.c_str());
    return name + *why;
  }
  return std::nullopt;
}

}  // namespace image
