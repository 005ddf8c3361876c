// The seeds of the image readers' fuzz programs (tests/fuzz/corpus/*_reader/): made here, from
// the writer and the test files' makers, written when MTF_WRITE_FUZZ_SEEDS=1; every one read
// back on each run, the good_ ones as images and the rest refused in one line.
#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "image/read_image.h"
#include "image/write_image.h"
#include "image_test_files.h"

namespace {

// The directory is compiled in, so the test finds the corpus from any working directory and writes
// into the source tree. The trailing slash lets a reader's name be appended directly.
const std::string kCorpus = std::string(MTF_SOURCE_DIR) + "/tests/fuzz/corpus/";

// Makes a seed through the project's own writer and hands back the file's bytes. No format is set
// here, so the extension in name has to select it.
std::string written(const char* name, int bits, image::tiff_compression compression = {}, bool pitch = true) {
  image::image_to_write out;
  out.width = 12;
  out.height = 5;
  out.bits = bits;
  out.compression = compression;
  if (pitch) out.pitch_mm = 0.02;
  // The 60 must stay equal to width times height. Values climb from 0 to 1 in sixths and start
  // again, so sample 6 is 1.0 and sample 7 is 0; as 12 is not a multiple of 7, neighbouring rows
  // differ.
  for (int i = 0; i < 60; ++i) out.value.push_back(static_cast<float>(i % 7) / 6.0f);
  const std::string path = scratch_file(name);
  // write_image returns something that tests true when it fails. The failure is recorded but the
  // function carries on.
  if (image::write_image(path, out)) ADD_FAILURE() << name;
  return read_bytes(path);
}

// reader -> file name -> bytes
std::map<std::string, std::map<std::string, std::string>> seeds() {
  const std::vector<uint16_t> rgb = {10, 200, 30, 250, 0, 90, 5, 5, 5, 77, 66, 55};
  // The pixels of rgb again, with alpha 1 to 4 as each fourth sample.
  const std::vector<uint16_t> rgba = {10, 200, 30, 1, 250, 0, 90, 2, 5, 5, 5, 3, 77, 66, 55, 4};
  const std::string tiles = scratch_file("seed_tiles.tif");
  // 20 x 18 pixels in tiles of 16 need four tiles, three of them partly outside the image, so the
  // reader has to crop.
  write_tiff_file(tiles,
                  {.width = 20,
                   .height = 18,
                   .bits = 16,
                   .channels = 3,
                   .photometric = PHOTOMETRIC_RGB,
                   .compression = COMPRESSION_LZW,
                   .tile = 16},
                  std::vector<double>(20 * 18 * 3, 1234));
  const std::string white = scratch_file("seed_white.tif");
  write_tiff_file(white, {.width = 3, .height = 2, .bits = 8, .photometric = PHOTOMETRIC_MINISWHITE},
                  {0, 1, 2, 3, 4, 5});
  // The closing IEND chunk takes 12 bytes, so dropping 20 also removes the last 8 bytes of the
  // chunk before it.
  std::string cut_png = written("seed.png", 8);
  cut_png.resize(cut_png.size() - 20);
  // The outer key becomes the corpus directory, and the good_ prefix decides what the test
  // expects. The others each break one thing: lying.tif claims 1000 x 1000 x 2 = 2000000 bytes but
  // holds 64, short_pixels.dcm needs 20000 bytes but has 4, and above_maxval.pgm has a 101 where
  // 100 is the limit.
  return {
      {"png_reader",
       {{"good_grey8.png", written("seed8.png", 8)},
        {"good_grey16.png", written("seed16.png", 16)},
        {"good_rgb.png", png_bytes(4, 1, 8, PNG_COLOR_TYPE_RGB, rgb)},
        {"good_rgba_interlaced.png", png_bytes(4, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, rgba, true)},
        {"good_palette.png", png_bytes(2, 1, 8, PNG_COLOR_TYPE_PALETTE, {0, 1}, false, {1, 2, 3, 4, 5, 6})},
        {"good_grey2.png", png_bytes(4, 1, 2, PNG_COLOR_TYPE_GRAY, {0, 1, 2, 3})},
        {"cut.png", cut_png},
        {"huge.png", png_header_only(100000, 100000, 16, PNG_COLOR_TYPE_GRAY)}}},
      {"tiff_reader",
       {{"good_8_none.tif", written("seed8.tif", 8, image::tiff_compression::none)},
        {"good_16_lzw.tif", written("seed16.tif", 16, image::tiff_compression::lzw)},
        {"good_32_deflate.tif", written("seed32.tif", 32, image::tiff_compression::deflate)},
        {"good_rgb_tiles.tif", read_bytes(tiles)},
        {"good_min_is_white.tif", read_bytes(white)},
        {"lying.tif", tiff_header_only(1000, 1000, 16, 2000000)}}},
      {"pnm_reader",
       {{"good_8.pgm", written("seed8.pgm", 8)},
        {"good_16.pgm", written("seed16.pgm", 16)},
        {"good_plain.pgm", pnm_bytes(2, 3, 2, 1000, {0, 1, 2, 999, 1000, 500}, "pitch_mm 0.5")},
        {"good_plain.ppm", pnm_bytes(3, 2, 1, 255, {1, 2, 3, 4, 5, 6})},
        {"good_raw.ppm", pnm_bytes(6, 2, 1, 65535, {1, 2, 3, 4, 5, 65535})},
        {"above_maxval.pgm", pnm_bytes(5, 2, 1, 100, {7, 101})}}},
      {"dicom_reader",
       {{"good_written.dcm", written("seed.dcm", 16)},
        {"good_explicit.dcm", dicom_bytes({.rows = 2,
                                           .columns = 2,
                                           .slope = "2",
                                           .intercept = "-5",
                                           .pixel_spacing = "0.1\\0.1",
                                           .pixels = {1, 2, 3, 4}})},
        {"good_implicit_bare.dcm", dicom_bytes({.implicit_vr = true,
                                                .preamble = false,
                                                .rows = 1,
                                                .columns = 3,
                                                .stored = 12,
                                                .high = 11,
                                                .representation = 1,
                                                .photometric = "MONOCHROME1",
                                                .pixels = {0xFFF, 5, 0x800}})},
        {"good_8bit.dcm", dicom_bytes({.rows = 1,
                                       .columns = 3,
                                       .allocated = 8,
                                       .stored = 8,
                                       .high = 7,
                                       .imager_spacing = "0.2\\0.2",
                                       .pixels = {1, 2, 3}})},
        {"short_pixels.dcm", dicom_bytes({.rows = 100, .columns = 100, .pixels = {1, 2}})}}},
  };
}

TEST(ImageFuzzSeeds, EverySeedReadsOrIsRefusedInOneLine) {
  // Any value of the variable turns writing on, even an empty one. Without it seeds() is not
  // called and the files already on disk are tested.
  if (std::getenv("MTF_WRITE_FUZZ_SEEDS")) {
    for (const auto& [reader, files] : seeds()) {
      std::filesystem::create_directories(kCorpus + reader);
      for (const auto& [name, bytes] : files) {
        // Checked before the write, so an oversized seed ends the test without reaching the
        // corpus.
        ASSERT_LE(bytes.size(), 8192u) << name;  // scripts/fuzz's -max_len
        write_bytes(kCorpus + reader + "/" + name, bytes);
      }
    }
  }
  int count = 0;
  for (const char* reader : {"png_reader", "tiff_reader", "pnm_reader", "dicom_reader"}) {
    // Reads whatever lies in the directory, not just the names in seeds(): a file left from a
    // renamed seed is still tested, and one added by hand needs the good_ prefix if it is
    // readable.
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus + reader)) {
      const std::string name = entry.path().filename().string();
      SCOPED_TRACE(name);
      const image::read_result read = image::read_image(entry.path().string(), {});
      // rfind with position 0 matches at the start of the name only. In the other branch refusal()
      // is reached only after ok() was false.
      if (name.rfind("good_", 0) == 0)
        EXPECT_TRUE(read.ok()) << read.refusal();
      else
        EXPECT_TRUE(!read.ok() && read.refusal().find('\n') == std::string::npos);
      ++count;
    }
  }
  // Keeps the loop from passing on nearly empty directories. seeds() makes 25 files, so a few may
  // go before this fails.
  EXPECT_GE(count, 20);
}

}  // namespace
