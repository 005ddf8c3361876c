/*
 * Builds small image files byte by byte, or through libpng and libtiff, so that tests control each
 * header field and sample. The PNM, PNG and DICOM makers return the whole file as a string; the
 * TIFF writer needs a path, which scratch_file supplies and read_bytes turns back into a string.
 * The hand-made formats rest on the little-endian and big-endian put helpers, and DICOM adds one
 * function that encodes a single element. Sizes and sample counts are not compared, so a caller
 * must pass enough samples wherever a function indexes them, and may contradict the header where
 * it merely appends them.
 */
#include "image_test_files.h"

#include <png.h>
#include <tiffio.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Low byte first; bits above the sixteenth are dropped, so 0x12345 is written as 45 23.
void put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
// High byte first, the order PNG uses for its lengths, sizes and checksums.
void put32_big(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The io pointer is the std::string that png_bytes registers, so it must outlive the write struct.
void png_append(png_structp png, png_bytep data, size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}
// Has to exist although it does nothing: given a null flush function, libpng falls back to its
// own, which expects a FILE.
void png_flush(png_structp) {}

// One DICOM element, little endian, explicit or implicit VR.
void element(std::string& out, bool implicit_vr, uint16_t group, uint16_t number, const char* vr,
             std::string value, std::optional<uint32_t> claimed = std::nullopt) {
  // DICOM values have even length. UI and OB are padded with a zero byte, the rest with a space,
  // so three 8-bit pixels become four bytes.
  if (value.size() % 2)
    value.push_back(std::strcmp(vr, "UI") == 0 || std::strcmp(vr, "OB") == 0 ? '\0' : ' ');
  put16(out, group);
  put16(out, number);
  // A claimed length changes the length field alone; the value is still written in full.
  const uint32_t length = claimed.value_or(static_cast<uint32_t>(value.size()));
  const bool long_form =
      std::strcmp(vr, "OB") == 0 || std::strcmp(vr, "OW") == 0 || std::strcmp(vr, "UN") == 0;
  // Group 2, the file meta information, is explicit VR even when the data set after it is
  // implicit.
  if (implicit_vr && group != 2) {
    put32(out, length);
  } else {
    out.append(vr, 2);
    if (long_form) {
      // OB, OW and UN carry two reserved bytes and a 32-bit length; the other VRs used here have a
      // 16-bit length and so hold at most 65535 bytes.
      put16(out, 0);
      put32(out, length);
    } else {
      put16(out, length);
    }
  }
  out += value;
}

std::string us(uint32_t v) {
  std::string s;
  put16(s, v);
  return s;
}

}  // namespace

// Returns a path without creating the file. The same name gives the same path throughout the
// process, so a second write replaces the first.
std::string scratch_file(const std::string& name) {
  // Never destroyed, so the removal at exit still has it.
  static const std::string* const directory = [] {
    // mkdtemp overwrites the six X characters in place, which is why it gets the string's own
    // buffer.
    auto* made = new std::string("/tmp/mtf_image_test.XXXXXX");
    if (!::mkdtemp(made->data())) throw std::runtime_error("no scratch directory");
    std::atexit([] {
      // The prefix is 20 characters long, so the recursive removal runs only on a path that has
      // this prefix and something after it.
      if (directory->rfind("/tmp/mtf_image_test.", 0) == 0 && directory->size() > 20)
        std::filesystem::remove_all(*directory);
    });
    return made;
  }();
  return *directory + "/" + name;
}

// The temporary stream closes at the end of the statement, so the bytes are on file before a
// caller reads them back.
void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string, not an exception.
std::string read_bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// Samples above maxval are written as given, which is how a test gets an invalid file.
std::string pnm_bytes(int kind, int width, int height, uint32_t maxval, const std::vector<uint32_t>& samples,
                      const std::string& comment) {
  std::string out = "P" + std::to_string(kind) + "\n";
  if (!comment.empty()) out += "# " + comment + "\n";
  out += std::to_string(width) + " " + std::to_string(height) + "\n" + std::to_string(maxval) + "\n";
  const bool plain = kind == 2 || kind == 3;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (plain) {
      out += std::to_string(samples[i]) + (i % 17 == 16 ? "\n" : " ");
    } else if (maxval > 255) {
      // Two-byte samples go high byte first: 1000 becomes 03 E8.
      out.push_back(static_cast<char>(samples[i] >> 8));
      out.push_back(static_cast<char>(samples[i] & 0xFF));
    } else {
      out.push_back(static_cast<char>(samples[i]));
    }
  }
  return out;
}

std::string png_bytes(int width, int height, int depth, int colour_type, const std::vector<uint16_t>& samples,
                      bool interlaced, const std::vector<uint8_t>& palette) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back to here, so this has to stand before the calls that
  // write.
  if (setjmp(png_jmpbuf(png))) throw std::runtime_error("libpng failed");
  png_set_write_fn(png, &out, png_append, png_flush);
  png_set_IHDR(png, info, width, height, depth, colour_type,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (colour_type == PNG_COLOR_TYPE_PALETTE) {
    std::vector<png_color> colours;
    // Takes whole triples only; one or two bytes left at the end are ignored.
    for (size_t i = 0; i + 2 < palette.size(); i += 3)
      colours.push_back({palette[i], palette[i + 1], palette[i + 2]});
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  }
  // The header and palette must be set before this call, and the packing and swapping below
  // requested after it.
  png_write_info(png, info);
  // The rows hold one sample per byte and libpng packs them: the 2-bit samples 0, 1, 2, 3 become
  // the single byte 0x1B.
  if (depth < 8) png_set_packing(png);
  // The samples are copied in the host's order, little endian here, while PNG stores the high byte
  // first.
  if (depth == 16) png_set_swap(png);
  const int channels = png_get_channels(png, info);
  const size_t per_row = static_cast<size_t>(width) * channels;
  std::vector<uint8_t> bytes(per_row * height * (depth == 16 ? 2 : 1));
  // The whole image is kept with a pointer to each row, because interlacing passes over the rows
  // several times.
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) {
    rows[y] = bytes.data() + per_row * y * (depth == 16 ? 2 : 1);
    for (size_t i = 0; i < per_row; ++i) {
      const uint16_t v = samples[per_row * y + i];
      if (depth == 16)
        std::memcpy(rows[y] + 2 * i, &v, 2);
      else
        rows[y][i] = static_cast<uint8_t>(v);
    }
  }
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string png_header_only(uint32_t width, uint32_t height, int depth, int colour_type) {
  std::string out("\x89PNG\r\n\x1A\n", 8);
  std::string chunk = "IHDR";
  put32_big(chunk, width);
  put32_big(chunk, height);
  chunk.push_back(static_cast<char>(depth));
  chunk.push_back(static_cast<char>(colour_type));
  chunk.append(3, '\0');
  // The length counts the data alone, 4 + 4 + 1 + 1 + 3 = 13, while the checksum below also covers
  // the chunk's type. With both correct, a reader gets as far as the claimed dimensions.
  put32_big(out, 13);
  out += chunk;
  put32_big(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size())));
  return out;
}

void write_tiff_file(const std::string& path, const tiff_spec& layout, const std::vector<double>& samples) {
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  if (!tiff) throw std::runtime_error("libtiff cannot open " + path);
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(layout.width));
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(layout.height));
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(layout.bits));
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(layout.channels));
  TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT,
               layout.sample_format ? layout.sample_format
               : layout.bits == 32  ? SAMPLEFORMAT_IEEEFP
                                    : SAMPLEFORMAT_UINT);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, static_cast<uint16_t>(layout.photometric));
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, static_cast<uint16_t>(layout.compression));
  // With two or four channels the last one is declared as alpha not multiplied into the colour.
  if (layout.channels == 4 || layout.channels == 2) {
    const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
  }
  const size_t bytes = layout.bits / 8;
  const size_t per_pixel = static_cast<size_t>(layout.channels);
  // Integer codes lose any fraction. A depth other than 8, 16 or 32 stores nothing.
  auto store = [&](uint8_t* to, double v) {
    if (layout.bits == 8) *to = static_cast<uint8_t>(v);
    if (layout.bits == 16) {
      const uint16_t code = static_cast<uint16_t>(v);
      std::memcpy(to, &code, 2);
    }
    if (layout.bits == 32) {
      const float f = static_cast<float>(v);
      std::memcpy(to, &f, 4);
    }
  };
  if (layout.tile) {
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, static_cast<uint32_t>(layout.tile));
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, static_cast<uint32_t>(layout.tile));
    std::vector<uint8_t> tile(static_cast<size_t>(layout.tile) * layout.tile * per_pixel * bytes);
    for (int ty = 0; ty < layout.height; ty += layout.tile)
      for (int tx = 0; tx < layout.width; tx += layout.tile) {
        // Edge tiles are written at full size too, so without clearing they would carry samples of
        // the previous tile beyond the image.
        std::fill(tile.begin(), tile.end(), 0);
        for (int y = 0; y < layout.tile && ty + y < layout.height; ++y)
          for (int x = 0; x < layout.tile && tx + x < layout.width; ++x)
            for (size_t c = 0; c < per_pixel; ++c)
              store(tile.data() + ((static_cast<size_t>(y) * layout.tile + x) * per_pixel + c) * bytes,
                    samples[(static_cast<size_t>(ty + y) * layout.width + tx + x) * per_pixel + c]);
        TIFFWriteTile(tiff, tile.data(), tx, ty, 0, 0);
      }
  } else {
    // Three rows per strip give an image of five rows two strips, the last one short.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 3u);
    std::vector<uint8_t> row(static_cast<size_t>(layout.width) * per_pixel * bytes);
    for (int y = 0; y < layout.height; ++y) {
      for (size_t i = 0; i < static_cast<size_t>(layout.width) * per_pixel; ++i)
        store(row.data() + i * bytes, samples[static_cast<size_t>(y) * layout.width * per_pixel + i]);
      TIFFWriteScanline(tiff, row.data(), y, 0);
    }
  }
  // Closing writes the directory; until then the file cannot be read back.
  TIFFClose(tiff);
}

std::string tiff_header_only(uint32_t width, uint32_t height, int bits, uint32_t strip_bytes) {
  std::string out = "II";
  put16(out, 42);
  put32(out, 8);
  // Must match the number of entry calls below, since data_at is derived from it: 8 + 2 + 9 x 12 +
  // 4 = 122. TIFF also wants the tags in ascending order.
  const uint16_t entries = 9;
  const uint32_t data_at = 8 + 2 + entries * 12 + 4;
  put16(out, entries);
  auto entry = [&](uint16_t tag, uint16_t type, uint32_t value) {
    put16(out, tag);
    put16(out, type);
    put32(out, 1);
    // Type 3 is a 16-bit value, which sits in the first two bytes of the four-byte field.
    if (type == 3) {
      put16(out, value);
      put16(out, 0);
    } else {
      put32(out, value);
    }
  };
  entry(256, 4, width);
  entry(257, 4, height);
  entry(258, 3, static_cast<uint32_t>(bits));
  entry(259, 3, 1);
  entry(262, 3, 1);
  entry(273, 4, data_at);
  entry(277, 3, 1);
  entry(278, 4, height);
  entry(279, 4, strip_bytes);
  put32(out, 0);
  // Just 64 bytes follow, whatever strip_bytes claims.
  out.append(64, '\x7F');
  return out;
}

std::string dicom_bytes(const dicom_spec& layout) {
  std::string out;
  if (layout.preamble) {
    out.assign(128, '\0');
    out += "DICM";
    std::string meta;
    // The explicit length is needed because the value starts with a zero byte, which would end a C
    // string.
    element(meta, false, 0x0002, 0x0001, "OB", std::string("\0\1", 2));
    element(meta, false, 0x0002, 0x0010, "UI",
            layout.implicit_vr ? "1.2.840.10008.1.2" : "1.2.840.10008.1.2.1");
    // The group length counts the bytes after this element, so meta is built first: 42 bytes for
    // explicit VR, 40 for implicit.
    element(out, false, 0x0002, 0x0000, "UL", [&] {
      std::string v;
      put32(v, static_cast<uint32_t>(meta.size()));
      return v;
    }());
    out += meta;
  }
  const bool iv = layout.implicit_vr;
  // Elements must follow in ascending tag order, so a new one belongs at its place by number.
  // Unset optional ones are left out entirely, not written empty.
  element(out, iv, 0x0008, 0x0060, "CS", "OT");
  if (layout.imager_spacing) element(out, iv, 0x0018, 0x1164, "DS", *layout.imager_spacing);
  element(out, iv, 0x0028, 0x0002, "US", us(1));
  element(out, iv, 0x0028, 0x0004, "CS", layout.photometric);
  element(out, iv, 0x0028, 0x0010, "US", us(static_cast<uint32_t>(layout.rows)));
  element(out, iv, 0x0028, 0x0011, "US", us(static_cast<uint32_t>(layout.columns)));
  if (layout.pixel_spacing) element(out, iv, 0x0028, 0x0030, "DS", *layout.pixel_spacing);
  element(out, iv, 0x0028, 0x0100, "US", us(static_cast<uint32_t>(layout.allocated)));
  element(out, iv, 0x0028, 0x0101, "US", us(static_cast<uint32_t>(layout.stored)));
  element(out, iv, 0x0028, 0x0102, "US", us(static_cast<uint32_t>(layout.high)));
  element(out, iv, 0x0028, 0x0103, "US", us(static_cast<uint32_t>(layout.representation)));
  if (layout.intercept) element(out, iv, 0x0028, 0x1052, "DS", *layout.intercept);
  if (layout.slope) element(out, iv, 0x0028, 0x1053, "DS", *layout.slope);
  std::string pixels;
  for (uint16_t v : layout.pixels) {
    if (layout.allocated == 8)
      pixels.push_back(static_cast<char>(v));
    else
      put16(pixels, v);
  }
  element(out, iv, 0x7FE0, 0x0010, layout.allocated == 8 ? "OB" : "OW", pixels, layout.pixel_length);
  return out;
}
