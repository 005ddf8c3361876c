/*
 * Reads TIFF images through libtiff from a byte_source and writes single-channel TIFF files.
 * read_tiff narrows the header to the layouts it handles, then checks the claimed size against the
 * limits and the bytes held, and only then allocates and decodes by tiles or scanlines into a
 * row_converter. Its refusals are phrases that continue a file's name. Both directions give
 * libtiff their own message collector, so errors come back as text in the result.
 */
#include "image/tiff_format.h"

#include <tiffio.h>

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "image/sample_rows.h"

namespace image {

namespace {

// LZW's longest string is 4094 bytes from one code of at least 9 bits.
constexpr double kLzwRatio = 4094.0 * 8.0 / 9.0;
// PackBits: 128 bytes from a run's two.
constexpr double kPackBitsRatio = 64.0;
// A dots-per-inch value writers put in when they know nothing of the pixel's size.
constexpr float kDefaultDotsPerInch = 72.0f;

struct tiff_messages {
  std::string first_error;
};

// Keeps the first message only, as later ones tend to follow from it, and cuts it to 511
// characters. Returning 1 tells libtiff the message is dealt with, so its global handler does not
// print it as well.
int on_tiff_error(TIFF*, void* user, const char*, const char* format, va_list arguments) {
  auto* messages = static_cast<tiff_messages*>(user);
  if (messages->first_error.empty()) {
    char line[512];
    std::vsnprintf(line, sizeof line, format, arguments);
    messages->first_error = line;
    // libtiff's words may carry bytes of the file: one printable line.
    for (char& c : messages->first_error)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  }
  return 1;
}

// Warnings are dropped the same way and never make a read or a write fail.
int on_tiff_warning(TIFF*, void*, const char*, const char*, va_list) {
  return 1;
}

tmsize_t source_read(thandle_t handle, void* out, tmsize_t count) {
  return static_cast<tmsize_t>(static_cast<byte_source*>(handle)->read(out, static_cast<size_t>(count)));
}
tmsize_t no_write(thandle_t, void*, tmsize_t) {
  return 0;
}
toff_t source_seek(thandle_t handle, toff_t offset, int whence) {
  auto* bytes = static_cast<byte_source*>(handle);
  // The offset is unsigned, so a move backwards arrives wrapped, and the unsigned addition unwraps
  // it: from position 100 a move of -20 gives 80.
  uint64_t at = offset;
  if (whence == SEEK_CUR) at = bytes->position() + offset;
  if (whence == SEEK_END) at = bytes->size() + offset;
  // libtiff checks what it reads there; a place beyond the end reads nothing.
  if (!bytes->seek(at)) (void)bytes->seek(bytes->size());
  return at;
}
// The byte_source belongs to the caller of read_tiff, so closing the TIFF leaves it alone.
int source_close(thandle_t) {
  return 0;
}
toff_t source_size(thandle_t handle) {
  return static_cast<byte_source*>(handle)->size();
}
// Returning 0 means no mapping, which makes libtiff fetch its data through source_read and
// source_seek.
int no_map(thandle_t, void**, toff_t*) {
  return 0;
}
void no_unmap(thandle_t, void*, toff_t) {}

struct tiff_closer {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
struct options_freer {
  void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

std::string compression_refusal(uint16_t compression) {
  return "is compressed with TIFF compression " + std::to_string(compression) +
         ", which is not read (uncompressed, LZW, deflate and PackBits are)";
}

// Millimetres per pixel, from the horizontal resolution alone: 400 per centimetre gives 0.025, 300
// per inch about 0.0847. Nothing is returned for a missing, zero or infinite resolution, for a
// file without an absolute unit, or for exactly 72 per inch; 72 per centimetre does count.
std::optional<double> pitch_of(TIFF* tiff) {
  float x_resolution = 0.0f;
  uint16_t unit = RESUNIT_INCH;
  if (!TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x_resolution) || !(x_resolution > 0.0f) ||
      !std::isfinite(x_resolution))
    return std::nullopt;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
  if (unit == RESUNIT_CENTIMETER) return 10.0 / x_resolution;
  if (unit == RESUNIT_INCH && x_resolution != kDefaultDotsPerInch) return 25.4 / x_resolution;
  return std::nullopt;
}

template <typename Sample>
void put_rows(row_converter& converter, const sample_layout& layout, const std::vector<uint8_t>& buffer,
              int32_t x0, int32_t y0, int32_t piece_width, int32_t rows) {
  const auto* samples = reinterpret_cast<const Sample*>(buffer.data());
  // Tiles at the right and bottom edges are padded to full size. In an image 1000 wide with tiles
  // of 256, the tile at x = 768 gives 232 pixels a row, while its rows still lie 256 pixels apart
  // in the buffer.
  const int32_t count = std::min(piece_width, layout.width - x0);
  for (int32_t r = 0; r < rows && y0 + r < layout.height; ++r)
    converter.put(y0 + r, x0, count, samples + static_cast<size_t>(r) * piece_width * layout.channels);
}

// Bits other than 8, 16 or 32 would put nothing and leave the pixels at 0; read_tiff refuses them
// beforehand.
void put_piece(row_converter& converter, const sample_layout& layout, const std::vector<uint8_t>& buffer,
               int32_t x0, int32_t y0, int32_t piece_width, int32_t rows) {
  if (layout.bits == 8) put_rows<uint8_t>(converter, layout, buffer, x0, y0, piece_width, rows);
  if (layout.bits == 16) put_rows<uint16_t>(converter, layout, buffer, x0, y0, piece_width, rows);
  if (layout.bits == 32) put_rows<float>(converter, layout, buffer, x0, y0, piece_width, rows);
}

}  // namespace

read_result read_tiff(byte_source& bytes, const read_options& options) {
  // Declared before the TIFF handle and so destroyed after it: libtiff holds a pointer to it and
  // may still report an error while closing.
  tiff_messages messages;
  std::unique_ptr<TIFFOpenOptions, options_freer> open_options(TIFFOpenOptionsAlloc());
  TIFFOpenOptionsSetErrorHandlerExtR(open_options.get(), on_tiff_error, &messages);
  TIFFOpenOptionsSetWarningHandlerExtR(open_options.get(), on_tiff_warning, nullptr);
  // libtiff's own allocations (directories, strip tables, codec state) stay small.
  TIFFOpenOptionsSetMaxSingleMemAlloc(open_options.get(), 256 * 1024 * 1024);
  // The "m" in the mode turns memory mapping off, so reading goes through the callbacks.
  std::unique_ptr<TIFF, tiff_closer> tiff(TIFFClientOpenExt("image", "rm", &bytes, source_read, no_write,
                                                            source_seek, source_close, source_size, no_map,
                                                            no_unmap, open_options.get()));
  // Prefers libtiff's own first message; the fallback is used only when libtiff reported nothing.
  auto damaged = [&messages](const char* fallback) {
    return read_result{"is not a readable TIFF: " +
                       (messages.first_error.empty() ? fallback : messages.first_error)};
  };
  if (!tiff) return damaged("no image directory");
  uint32_t width = 0, height = 0;
  uint16_t bits = 1, channels = 1, format = SAMPLEFORMAT_UINT, photometric = PHOTOMETRIC_MINISBLACK,
           planar = PLANARCONFIG_CONTIG, compression = COMPRESSION_NONE;
  if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) ||
      !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height))
    return damaged("no image size");
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &channels);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLEFORMAT, &format);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &compression);
  // With the tag missing, three or more samples a pixel are taken as RGB, fewer as grey.
  if (!TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric))
    photometric = channels >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;

  const bool integer = format == SAMPLEFORMAT_UINT && (bits == 8 || bits == 16);
  const bool real = format == SAMPLEFORMAT_IEEEFP && bits == 32;
  if (!integer && !real)
    return {"holds " + std::to_string(bits) + "-bit " +
            (format == SAMPLEFORMAT_INT      ? "signed"
             : format == SAMPLEFORMAT_IEEEFP ? "float"
                                             : "unsigned") +
            " samples, which are not read (8 or 16 bit unsigned, 32 bit float are)"};
  // Grey may carry extra samples, of which only the first is used; RGB needs at least three.
  // Palette, CMYK and YCbCr images are refused here.
  const bool grey = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
  if (!(grey && channels >= 1) && !(photometric == PHOTOMETRIC_RGB && channels >= 3))
    return {"has TIFF photometric " + std::to_string(photometric) + " with " + std::to_string(channels) +
            " samples a pixel, which is not read (grey or RGB are)"};
  // With a single channel both planar settings store the same thing, so either is accepted.
  if (planar != PLANARCONFIG_CONTIG && channels > 1)
    return {"stores its colour planes apart, which is not read (interleaved samples are)"};
  // The most raw bytes one stored byte can expand to, for held_refusal below. Each codec let
  // through here needs its own bound: one too low would refuse sound files.
  double ratio = 1.0;
  switch (compression) {
    case COMPRESSION_NONE:
      break;
    case COMPRESSION_LZW:
      ratio = kLzwRatio;
      break;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
      ratio = kDeflateRatio;
      break;
    case COMPRESSION_PACKBITS:
      ratio = kPackBitsRatio;
      break;
    default:
      return {compression_refusal(compression)};
  }

  linear_image out;
  out.info.format = "TIFF";
  out.info.bits_per_sample = bits;
  out.info.kind = real ? sample_kind::floating_point : sample_kind::unsigned_integer;
  out.info.channels = channels;
  out.info.photometric = photometric == PHOTOMETRIC_RGB          ? (channels > 3 ? "RGB+extra" : "RGB")
                         : photometric == PHOTOMETRIC_MINISWHITE ? "min-is-white"
                                                                 : (channels > 1 ? "grey+extra" : "grey");
  sample_layout layout;
  // Clamped, because a width above the 32-bit signed range would turn negative in the cast and be
  // refused as having no pixels instead of too many.
  layout.width = static_cast<int32_t>(std::min<uint32_t>(width, INT32_MAX));
  layout.height = static_cast<int32_t>(std::min<uint32_t>(height, INT32_MAX));
  layout.channels = channels;
  layout.colour = photometric == PHOTOMETRIC_RGB;
  layout.bits = bits;
  layout.max_code = bits == 16 ? 65535 : 255;
  // Inversion happens in the converter's table, which float samples do not use, so the flag is set
  // for integers only.
  layout.min_is_white = photometric == PHOTOMETRIC_MINISWHITE && integer;
  layout.default_text = real ? "linear (float default)" : "linear (16-bit default)";
  // Has to come before the converter is built, as its constructor allocates a float for each
  // pixel.
  if (std::optional<std::string> why = size_refusal(layout, options.limits)) return {*why};

  const bool tiled = TIFFIsTiled(tiff.get());
  uint64_t* counts = nullptr;
  if (!TIFFGetField(tiff.get(), tiled ? TIFFTAG_TILEBYTECOUNTS : TIFFTAG_STRIPBYTECOUNTS, &counts) || !counts)
    return damaged("no strip or tile byte counts");
  const uint32_t pieces = tiled ? TIFFNumberOfTiles(tiff.get()) : TIFFNumberOfStrips(tiff.get());
  uint64_t held = 0;
  // Each count is a claim of the file, so it is capped at the file's size before adding: in a file
  // of 5000 bytes a count of 4 billion adds 5000. The sum is capped again below, since pieces may
  // claim the same bytes.
  for (uint32_t i = 0; i < pieces; ++i) held += std::min<uint64_t>(counts[i], bytes.size());
  const double raw = static_cast<double>(width) * height * channels * (bits / 8);
  if (std::optional<std::string> why =
          held_refusal(layout, raw, std::min<uint64_t>(held, bytes.size()), ratio))
    return {*why};

  out.pitch_mm = pitch_of(tiff.get());
  if (out.pitch_mm) out.info.pitch_source = "TIFF resolution";
  row_converter converter(layout, options, out);
  std::vector<uint8_t> buffer;
  if (tiled) {
    uint32_t tile_width = 0, tile_height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_TILEWIDTH, &tile_width);
    TIFFGetField(tiff.get(), TIFFTAG_TILELENGTH, &tile_height);
    const tmsize_t tile_bytes = TIFFTileSize(tiff.get());
    // put_rows steps through the buffer by tile width, channels and sample size, so a tile buffer
    // smaller than their product would be read past its end.
    if (tile_width == 0 || tile_height == 0 || tile_bytes <= 0 ||
        static_cast<uint64_t>(tile_bytes) < uint64_t{tile_width} * tile_height * channels * (bits / 8))
      return damaged("a tile of no size");
    buffer.resize(static_cast<size_t>(tile_bytes));
    // x and y advance by whole tiles and may start the last one partly inside the image; put_rows
    // leaves out what lies beyond.
    for (uint32_t y = 0; y < height; y += tile_height)
      for (uint32_t x = 0; x < width; x += tile_width) {
        if (TIFFReadTile(tiff.get(), buffer.data(), x, y, 0, 0) < 0) return damaged("a tile cannot be read");
        put_piece(converter, layout, buffer, static_cast<int32_t>(x), static_cast<int32_t>(y),
                  static_cast<int32_t>(tile_width), static_cast<int32_t>(tile_height));
      }
  } else {
    const tmsize_t line_bytes = TIFFScanlineSize(tiff.get());
    if (line_bytes <= 0 || static_cast<uint64_t>(line_bytes) < uint64_t{width} * channels * (bits / 8))
      return damaged("a row of no size");
    buffer.resize(static_cast<size_t>(line_bytes));
    // Rows are read strictly from top to bottom, which compressed strips need: their decoder
    // cannot jump to a row without decoding those before it.
    for (uint32_t y = 0; y < height; ++y) {
      if (TIFFReadScanline(tiff.get(), buffer.data(), y, 0) < 0) return damaged("a row cannot be read");
      put_piece(converter, layout, buffer, 0, static_cast<int32_t>(y), layout.width, 1);
    }
  }
  // Asked once after all rows, so a float image is decoded in full before a NaN or infinity
  // refuses it.
  if (converter.problem()) return {*converter.problem()};
  return {std::move(out)};
}

// Writes one grey channel: 32 bits from s.real as float, 8 or 16 from s.code as unsigned. The
// chosen vector must hold width x height values, row by row, as no length is checked here.
core::refusal write_tiff(const std::string& path, const encoded_samples& s) {
  tiff_messages messages;
  std::unique_ptr<TIFFOpenOptions, options_freer> open_options(TIFFOpenOptionsAlloc());
  TIFFOpenOptionsSetErrorHandlerExtR(open_options.get(), on_tiff_error, &messages);
  TIFFOpenOptionsSetWarningHandlerExtR(open_options.get(), on_tiff_warning, nullptr);
  std::unique_ptr<TIFF, tiff_closer> tiff(TIFFOpenExt(path.c_str(), "w", open_options.get()));
  auto failed = [&messages]() -> core::refusal {
    return messages.first_error.empty() ? std::string("cannot be written") : messages.first_error;
  };
  if (!tiff) return failed();
  TIFF* t = tiff.get();
  const bool real = s.bits == 32;
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(s.width));
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(s.height));
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(s.bits));
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t{1});
  TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, real ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_UINT);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  const uint16_t compression = s.compression == tiff_compression::lzw       ? COMPRESSION_LZW
                               : s.compression == tiff_compression::deflate ? COMPRESSION_ADOBE_DEFLATE
                                                                            : COMPRESSION_NONE;
  TIFFSetField(t, TIFFTAG_COMPRESSION, compression);
  // The predictor tag belongs to the LZW and deflate codecs, so libtiff knows it only once the
  // compression is set. It stores differences between neighbours, which compress better; the float
  // form works on the bytes of the floats.
  if (compression != COMPRESSION_NONE)
    TIFFSetField(t, TIFFTAG_PREDICTOR, real ? PREDICTOR_FLOATINGPOINT : PREDICTOR_HORIZONTAL);
  // The default strip height is worked out from the bytes in a row, so width, bits and samples a
  // pixel must be set before.
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
  // A pitch of 0.025 mm is written as 400 per centimetre, which pitch_of turns back into 0.025. In
  // inches a pitch of 25.4 / 72 mm would be lost on reading, as pitch_of ignores 72 per inch.
  if (s.pitch_mm && *s.pitch_mm > 0) {
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, 10.0 / *s.pitch_mm);
    TIFFSetField(t, TIFFTAG_YRESOLUTION, 10.0 / *s.pitch_mm);
  }
  const size_t w = static_cast<size_t>(s.width);
  // One row is copied at a time, so libtiff works on this buffer, which it may rearrange while
  // encoding, and not on the caller's samples.
  std::vector<uint8_t> row(w * static_cast<size_t>(s.bits / 8));
  for (int32_t y = 0; y < s.height; ++y) {
    const size_t at = w * static_cast<size_t>(y);
    if (real) {
      std::memcpy(row.data(), s.real.data() + at, w * sizeof(float));
    } else if (s.bits == 8) {
      // Codes are narrowed to their low byte, so for 8-bit output they must not exceed 255: 256
      // would be stored as 0.
      for (size_t x = 0; x < w; ++x) row[x] = static_cast<uint8_t>(s.code[at + x]);
    } else {
      std::memcpy(row.data(), s.code.data() + at, w * sizeof(uint16_t));
    }
    if (TIFFWriteScanline(t, row.data(), static_cast<uint32_t>(y), 0) < 0) return failed();
  }
  if (!TIFFFlush(t)) return failed();
  // Closed by hand, not by the closer, so that an error raised while closing is in messages before
  // the check below. TIFFClose returns nothing, and release() keeps the handle from being closed
  // twice.
  TIFF* closing = tiff.release();
  TIFFClose(closing);
  if (!messages.first_error.empty()) return failed();
  return std::nullopt;
}

}  // namespace image
