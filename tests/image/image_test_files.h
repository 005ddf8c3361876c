// Image files made for the tests by hand or through libpng and libtiff directly, so that the
// readers meet variants the writer never makes (colour, alpha, tiles, codecs, DICOM's many forms).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A directory of this test process's own, made on first use.
std::string scratch_file(const std::string& name);
void write_bytes(const std::string& path, const std::string& bytes);
std::string read_bytes(const std::string& path);

// Netpbm: kind 2, 3, 5 or 6; samples row-major, interleaved for colour; comment without "#".
std::string pnm_bytes(int kind, int width, int height, uint32_t maxval, const std::vector<uint32_t>& samples,
                      const std::string& comment = "");

// PNG through libpng: a colour type of png.h, depth 1 to 16, samples interleaved (palette
// indices for a palette image, whose palette is given as RGB triples).
std::string png_bytes(int width, int height, int depth, int colour_type, const std::vector<uint16_t>& samples,
                      bool interlaced = false, const std::vector<uint8_t>& palette = {});
// A PNG of a single IHDR chunk (and nothing after), for headers that lie.
std::string png_header_only(uint32_t width, uint32_t height, int depth, int colour_type);

struct tiff_spec {
  int width = 0, height = 0;
  int bits = 16;  // 8, 16 (unsigned) or 32 (float)
  int channels = 1;
  int photometric = 1;    // PHOTOMETRIC_MINISBLACK
  int compression = 1;    // COMPRESSION_NONE
  int tile = 0;           // tile side (a multiple of 16), 0 for strips
  int sample_format = 0;  // 0: from the bits
};
// samples as doubles: codes for integers, values for floats.
void write_tiff_file(const std::string& path, const tiff_spec& layout, const std::vector<double>& samples);
// A little-endian TIFF whose one uncompressed strip is claimed to hold strip_bytes at offset 8 +
// the directory, for headers that lie.
std::string tiff_header_only(uint32_t width, uint32_t height, int bits, uint32_t strip_bytes);

struct dicom_spec {
  bool implicit_vr = false;
  bool preamble = true;
  int rows = 0, columns = 0;
  int allocated = 16, stored = 16, high = 15, representation = 0;
  std::string photometric = "MONOCHROME2";
  std::optional<std::string> slope = {}, intercept = {}, pixel_spacing = {}, imager_spacing = {};
  std::vector<uint16_t> pixels;               // as stored, 16 bits each (low byte only when 8 allocated)
  std::optional<uint32_t> pixel_length = {};  // the length the pixel element claims, when it lies
};
std::string dicom_bytes(const dicom_spec& layout);
