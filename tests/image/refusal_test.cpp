// Files that cannot be read, of every format: each refused in one line that names the file and
// says why, and a header that claims too much refused before its pixels are allocated.
#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>

#include "image/read_image.h"
#include "image/write_image.h"
#include "image_test_files.h"

namespace {

// A valid file of each format to cut and spoil.
std::string written(const char* name, int bits, image::tiff_compression compression = {}) {
  image::image_to_write out;
  out.width = 64;
  out.height = 48;
  out.bits = bits;
  out.compression = compression;
  for (int i = 0; i < 64 * 48; ++i) out.value.push_back(static_cast<float>((i * 37) % 101) / 100.0f);
  const std::string path = scratch_file(name);
  if (image::write_image(path, out)) ADD_FAILURE() << "cannot write " << name;
  return read_bytes(path);
}

std::string cut(std::string bytes, size_t keep) {
  bytes.resize(keep);
  return bytes;
}

std::string spoiled(std::string bytes, size_t at) {
  for (size_t i = at; i < at + 16 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
  return bytes;
}

struct refusal_case {
  const char* what;
  std::string bytes;
  const char* words;  // the cause as it stands after "chart: "
};

std::vector<refusal_case> refusal_cases() {
  const std::string png = written("good.png", 16);
  const std::string tiff = written("good.tif", 16, image::tiff_compression::none);
  const std::string tiff_lzw = written("good_lzw.tif", 16, image::tiff_compression::lzw);
  const std::string pgm = written("good.pgm", 16);
  const std::string dicom = written("good.dcm", 16);
  dicom_spec short_pixels{.rows = 100, .columns = 100, .pixels = {1, 2, 3, 4}};
  dicom_spec huge{.rows = 65535, .columns = 65535, .pixels = {1, 2}};
  dicom_spec lying{.rows = 2, .columns = 1, .pixels = {1, 2}, .pixel_length = 0xFFFFFFF0u};
  dicom_spec colour{.rows = 1, .columns = 2, .photometric = "RGB", .pixels = {1, 2}};
  dicom_spec twelve_allocated{
      .rows = 1, .columns = 2, .allocated = 12, .stored = 12, .high = 11, .pixels = {1, 2}};
  std::string rgb_planes_path = scratch_file("float64.tif");
  write_tiff_file(rgb_planes_path, {.width = 4, .height = 1, .bits = 8, .sample_format = SAMPLEFORMAT_INT},
                  {1, 2, 3, 4});
  return {
      {"empty", "", "is empty"},
      {"not an image", "hello, world\n", "is not an image this program reads (PNG, TIFF, PGM, PPM or DICOM)"},
      {"PNG cut in its header", cut(png, 20),
       "is not a readable PNG: the file ends inside its data (cut short)"},
      {"PNG cut in its pixels", cut(png, png.size() / 2),
       "is not a readable PNG: the file ends inside its data (cut short)"},
      {"PNG spoiled", spoiled(png, png.size() / 2), "is not a readable PNG: "},
      {"PNG of 100000 x 100000", png_header_only(100000, 100000, 16, PNG_COLOR_TYPE_GRAY),
       "is 100000 x 100000 pixels, more than the limit of 200000000"},
      {"PNG of 10000 x 10000 in 33 bytes", png_header_only(10000, 10000, 8, PNG_COLOR_TYPE_GRAY),
       "is cut short: its header claims 10000 x 10000 pixels, more than its 0 bytes of data can hold"},
      {"PNG RGBA 12000 x 12000 of too many bytes",
       png_header_only(12000, 12000, 16, PNG_COLOR_TYPE_RGB_ALPHA),
       "is 12000 x 12000 pixels of 1152000000 bytes, more than the limit of 1000000000 bytes"},
      {"TIFF cut in its pixels", cut(tiff, tiff.size() / 2), "is not a readable TIFF: "},
      {"TIFF LZW cut in its pixels", cut(tiff_lzw, tiff_lzw.size() / 3), "is not a readable TIFF: "},
      {"TIFF cut in its directory", cut(tiff, 12), "is not a readable TIFF: "},
      {"TIFF of 100000 x 100000", tiff_header_only(100000, 100000, 16, 100),
       "is 100000 x 100000 pixels, more than the limit of 200000000"},
      {"TIFF claiming a strip beyond its end", tiff_header_only(1000, 1000, 16, 2000000),
       "is cut short: its header claims 1000 x 1000 pixels, more than its 186 bytes of data can hold"},
      {"TIFF of signed samples", read_bytes(rgb_planes_path),
       "holds 8-bit signed samples, which are not read (8 or 16 bit unsigned, 32 bit float are)"},
      {"PGM cut in its pixels", cut(pgm, pgm.size() - 1),
       "is cut short: its header claims 64 x 48 pixels, more "
       "than its 6143 bytes of data can hold"},
      {"PGM of 100000 x 100000", "P5\n100000 100000\n255\n",
       "is 100000 x 100000 pixels, more than the limit of "
       "200000000"},
      {"PGM of maxval 0", "P5 1 1 0\n\1", "has the maxval 0, outside 1 to 65535"},
      {"PGM header cut", "P5\n64 ",
       "has a damaged header (width, height and maxval, whole numbers, expected)"},
      {"PGM sample above maxval", pnm_bytes(5, 2, 1, 100, {7, 101}),
       "holds the sample 101, above its maxval 100, at pixel (1, 0)"},
      {"P2 damaged sample", "P2 2 1 255\n7 x9\n",
       "has a damaged sample at pixel (1, 0) (a whole number expected)"},
      {"P1 bitmap", "P1 1 1\n1\n", "is a Netpbm file of kind P1, which is not read (P2, P3, P5 and P6 are)"},
      {"DICOM cut in its pixels", cut(dicom, dicom.size() - 100), "is not a readable DICOM file: "},
      {"DICOM with fewer pixels than rows and columns", dicom_bytes(short_pixels),
       "is cut short: its header claims 100 x 100 pixels, more than its 8 bytes of data can hold"},
      {"DICOM of 65535 x 65535", dicom_bytes(huge),
       "is 65535 x 65535 pixels, more than the limit of 200000000"},
      {"DICOM whose pixel element claims more than the file", dicom_bytes(lying),
       "is not a readable DICOM file: "},
      {"DICOM in colour", dicom_bytes(colour),
       "is DICOM of photometric interpretation 'RGB' with 1 samples a pixel, which is not read (MONOCHROME1 "
       "and "
       "MONOCHROME2 are)"},
      {"DICOM of 12 bits allocated", dicom_bytes(twelve_allocated),
       "is DICOM of 12 bits allocated, 12 stored, high bit 11, which is not read (8 bits unsigned or 16 bits "
       "allocated are)"},
  };
}

TEST(ImageRefusals, EveryDamagedOrOversizedFileIsRefusedInOneLine) {
  image::read_options options;
  options.limits.max_bytes = 1'000'000'000;
  for (const refusal_case& c : refusal_cases()) {
    SCOPED_TRACE(c.what);
    const image::read_result read = image::read_image_from_memory(c.bytes, "chart\n1", options);
    ASSERT_FALSE(read.ok());
    const std::string& why = read.refusal();
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    const std::string name = "chart\\x0A1: ";
    EXPECT_EQ(why.substr(0, name.size() + std::string(c.words).size()), name + c.words);
  }
}

TEST(ImageRefusals, FilesThatCannotBeOpenedSayWhy) {
  EXPECT_EQ(image::read_image(scratch_file("absent.png"), {}).refusal(),
            scratch_file("absent.png") + ": No such file or directory");
  EXPECT_EQ(image::read_image(scratch_file(""), {}).refusal(), scratch_file("") + ": is a directory");
}

TEST(ImageRefusals, TheLimitsAreTheCallersToSet) {
  const std::string pgm = pnm_bytes(5, 20, 10, 255, std::vector<uint32_t>(200, 9));
  image::read_options options;
  options.limits.max_pixels = 199;
  EXPECT_EQ(image::read_image_from_memory(pgm, "small.pgm", options).refusal(),
            "small.pgm: is 20 x 10 pixels, more than the limit of 199");
  options.limits.max_pixels = 200;
  EXPECT_TRUE(image::read_image_from_memory(pgm, "small.pgm", options).ok());
}

}  // namespace
