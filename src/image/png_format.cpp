/*
 * Decodes PNG into a linear image and encodes samples as PNG, with libpng's errors turned into
 * returned text. read_png first judges the size from the raw header, then rewinds and lets read_in
 * call decode, which feeds rows to a row_converter; write_png opens the file and lets write_out
 * fill it. libpng reports an error by a jump back to the setjmp in read_in or write_out, so the
 * buffers and the error text are owned by their callers, in png_reading, png_writing or the row
 * vector.
 */
#include "image/png_format.h"

#include <png.h>

#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "image/sample_rows.h"

namespace image {

namespace {

// Everything the setjmp part touches lives here, so that nothing it needs is a local of the
// function that called setjmp.
struct png_reading {
  png_reading(byte_source& from, const read_options& asked) : bytes(from), options(asked) {}
  byte_source& bytes;
  const read_options& options;
  std::string error;
  linear_image out;
  std::optional<std::string> refusal;
  // Made in the setjmp part, so members here: a longjmp skips the destructors of locals.
  sample_layout layout;
  std::optional<row_converter> converter;
  std::vector<uint8_t> rows;  // one row, or every row of an interlaced image
  std::vector<png_bytep> pointers;
};

// Signature, IHDR's length and type, and its width, height, depth and colour type.
constexpr size_t kHeaderBytes = 26;
// Where IHDR ends, with its CRC.
constexpr uint64_t kHeaderEnd = 33;

uint32_t big_endian(const unsigned char* at) {
  return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3];
}

// libpng requires that its error handler does not return. The text is kept in the png_reading
// before the jump, which lands in read_in and makes it return false.
[[noreturn]] void on_png_error(png_structp png, png_const_charp message) {
  auto* reading = static_cast<png_reading*>(png_get_error_ptr(png));
  reading->error = message ? message : "damaged";
  // A chunk's name in libpng's words is the file's bytes: one printable line.
  for (char& c : reading->error)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

void read_png_bytes(png_structp png, png_bytep out, size_t count) {
  auto* reading = static_cast<png_reading*>(png_get_io_ptr(png));
  // A short read becomes a libpng error, so decoding stops at once instead of going on with stale
  // bytes in out.
  if (reading->bytes.read(out, count) != count) png_error(png, "the file ends inside its data (cut short)");
}

const char* photometric_of(int colour_type) {
  switch (colour_type) {
    case PNG_COLOR_TYPE_GRAY:
      return "grey";
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return "grey+alpha";
    case PNG_COLOR_TYPE_PALETTE:
      return "palette";
    case PNG_COLOR_TYPE_RGB:
      return "RGB";
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return "RGBA";
  }
  return "unknown";
}

// After setjmp: plain values only.
void decode(png_structp png, png_infop info, png_reading& r) {
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colour_type = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour_type, &interlace, nullptr, nullptr);
  // Asked before the transformations, so a palette image reports 1 channel here, while
  // layout.channels below is asked after them and counts the expanded ones.
  const int stored_channels = png_get_channels(png, info);
  if (colour_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour_type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (depth == 16) png_set_swap(png);  // host order (little endian)
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);

  sample_layout& layout = r.layout;
  layout.width = static_cast<int32_t>(std::min<png_uint_32>(width, INT32_MAX));
  layout.height = static_cast<int32_t>(std::min<png_uint_32>(height, INT32_MAX));
  layout.channels = png_get_channels(png, info);
  layout.colour = layout.channels >= 3;
  // Small greys were expanded to the full 8-bit scale (a 1-bit 1 becomes 255), so 8 bits and a top
  // code of 255 fit them too.
  layout.bits = depth == 16 ? 16 : 8;
  layout.max_code = depth == 16 ? 65535 : 255;
  layout.default_text = "linear (16-bit default)";
  r.out.info.format = "PNG";
  r.out.info.bits_per_sample = depth;
  r.out.info.channels = stored_channels;
  r.out.info.photometric = photometric_of(colour_type);
  if ((r.refusal = size_refusal(layout, r.options.limits))) return;  // as read_png found it

  png_uint_32 res_x = 0, res_y = 0;
  int unit = 0;
  // The pitch is one number, so it is taken only for square pixels with a known unit: 10000 per
  // metre gives 1000 / 10000 = 0.1 mm.
  if (png_get_pHYs(png, info, &res_x, &res_y, &unit) && unit == PNG_RESOLUTION_METER && res_x > 0 &&
      res_x == res_y) {
    r.out.pitch_mm = 1000.0 / res_x;
    r.out.info.pitch_source = "PNG pHYs";
  }

  row_converter& converter = r.converter.emplace(layout, r.options, r.out);
  const size_t row_bytes = png_get_rowbytes(png, info);
  const bool whole = passes > 1;
  // An interlaced image has its rows complete only after the last pass, so all of it is held;
  // otherwise one row's buffer is reused.
  r.rows.resize(row_bytes * (whole ? height : 1));
  if (whole) {
    r.pointers.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) r.pointers[y] = r.rows.data() + row_bytes * y;
    png_read_image(png, r.pointers.data());
  }
  for (png_uint_32 y = 0; y < height; ++y) {
    uint8_t* row = r.rows.data() + (whole ? row_bytes * y : 0);
    if (!whole) png_read_row(png, row, nullptr);
    if (layout.bits == 16)
      converter.put(static_cast<int32_t>(y), 0, layout.width, reinterpret_cast<const uint16_t*>(row));
    else
      converter.put(static_cast<int32_t>(y), 0, layout.width, row);
  }
  // Reads the chunks after the pixels; an error there still fails the whole read.
  png_read_end(png, nullptr);
}

bool read_in(png_structp png, png_infop info, png_reading& r) {
  // setjmp gives 0 at first and a nonzero value when an error jumps back. decode has to run inside
  // this call, because the jump needs this frame to be still alive.
  if (setjmp(png_jmpbuf(png))) return false;
  decode(png, info, r);
  return true;
}

struct png_writing {
  FILE* file = nullptr;
  std::string error;
};

[[noreturn]] void on_png_write_error(png_structp png, png_const_charp message) {
  auto* writing = static_cast<png_writing*>(png_get_error_ptr(png));
  writing->error = message ? message : "cannot be written";
  png_longjmp(png, 1);
}

// row comes from write_png and must hold a whole encoded row; a vector made in here could be
// skipped by the jump without being freed.
bool write_out(png_structp png, png_infop info, const encoded_samples& s, std::vector<uint8_t>& row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, s.width, s.height, s.bits,
               s.channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (s.pitch_mm && *s.pitch_mm > 0) {
    const double per_metre = std::round(1000.0 / *s.pitch_mm);
    // Keeps the count inside what pHYs can hold: 0.1 mm gives 10000 per metre, while a pitch above
    // 2000 mm rounds to 0 and is left out.
    if (per_metre >= 1 && per_metre <= 2147483647.0) {
      const auto res = static_cast<png_uint_32>(per_metre);
      png_set_pHYs(png, info, res, res, PNG_RESOLUTION_METER);
    }
  }
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  const size_t w = static_cast<size_t>(s.width) * static_cast<size_t>(s.channels);
  for (int32_t y = 0; y < s.height; ++y) {
    const uint16_t* codes = s.code.data() + w * static_cast<size_t>(y);
    if (s.bits == 8) {
      // The codes are expected within 0 to 255 here; the cast keeps the low byte alone.
      for (size_t x = 0; x < w; ++x) row[x] = static_cast<uint8_t>(codes[x]);
    } else {
      for (size_t x = 0; x < w; ++x) {  // big endian
        row[2 * x] = static_cast<uint8_t>(codes[x] >> 8);
        row[2 * x + 1] = static_cast<uint8_t>(codes[x]);
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

read_result read_png(byte_source& bytes, const read_options& options) {
  // The size from IHDR, before libpng reads on to the first pixels.
  unsigned char head[kHeaderBytes] = {};
  // The 8-byte signature and the 4-byte chunk length come before the type at 12. A head that is
  // too short or different skips these early checks and is left to libpng to report.
  if (bytes.read(head, sizeof head) == sizeof head && std::memcmp(head + 12, "IHDR", 4) == 0) {
    sample_layout layout;
    const uint32_t width = big_endian(head + 16), height = big_endian(head + 20);
    layout.width = static_cast<int32_t>(std::min<uint32_t>(width, INT32_MAX));
    layout.height = static_cast<int32_t>(std::min<uint32_t>(height, INT32_MAX));
    const int depth = head[24], colour_type = head[25];
    const int stored_channels = colour_type == PNG_COLOR_TYPE_RGB_ALPHA    ? 4
                                : colour_type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                : colour_type == PNG_COLOR_TYPE_RGB        ? 3
                                                                           : 1;
    layout.channels = colour_type == PNG_COLOR_TYPE_PALETTE ? 3 : stored_channels;
    layout.bits = depth == 16 ? 16 : 8;
    if (std::optional<std::string> why = size_refusal(layout, options.limits)) return {*why};
    // The compressed rows follow: deflate makes at most kDeflateRatio bytes of each.
    const double raw =
        static_cast<double>(height) * (1.0 + std::ceil(double(width) * stored_channels * depth / 8.0));
    // raw counts one filter byte a row plus the packed samples: 10 pixels of 1-bit grey take 1 +
    // ceil(10 / 8) = 3 bytes.
    const uint64_t after_header = bytes.size() > kHeaderEnd ? bytes.size() - kHeaderEnd : 0;
    if (std::optional<std::string> why = held_refusal(layout, raw, after_header, kDeflateRatio))
      return {*why};
  }
  (void)bytes.seek(0);  // the start is always there
  png_reading r{bytes, options};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return {"out of memory"};
  }
  png_set_read_fn(png, &r, read_png_bytes);
  const bool done = read_in(png, info, r);
  png_destroy_read_struct(&png, &info, nullptr);
  // Has to come before the test of done: a refusal returns from decode normally, so done is true
  // although there is no picture.
  if (r.refusal) return {*r.refusal};
  if (!done) return {"is not a readable PNG: " + r.error};
  return {std::move(r.out)};
}

core::refusal write_png(const std::string& path, const encoded_samples& samples) {
  png_writing w;
  w.file = std::fopen(path.c_str(), "wb");
  if (!w.file) return std::string(std::strerror(errno));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, on_png_write_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(w.file);
    return "out of memory";
  }
  png_init_io(png, w.file);
  std::vector<uint8_t> row(static_cast<size_t>(samples.width) * static_cast<size_t>(samples.channels) *
                           (samples.bits == 16 ? 2 : 1));
  const bool done = write_out(png, info, samples, row);
  png_destroy_write_struct(&png, &info);
  // fclose flushes what is still buffered, so a full disk may show only here; its result counts as
  // part of the write.
  const bool closed = std::fclose(w.file) == 0;
  if (!done) return w.error;
  if (!closed) return std::string(std::strerror(errno));
  return std::nullopt;
}

}  // namespace image
