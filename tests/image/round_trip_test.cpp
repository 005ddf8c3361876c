// Every format and depth the writer makes, read back: the exact codes, the pitch, the report.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>

#include "image/read_image.h"
#include "image/write_image.h"
#include "image_test_files.h"

namespace {

using image::image_format;
using image::tiff_compression;

struct round_trip_case {
  const char* file;
  image_format format;
  int bits;
  tiff_compression compression;
  const char* format_name;
  const char* automatic_linearisation;
};

constexpr int32_t kWidth = 301;  // odd, and several TIFF strips high
constexpr int32_t kHeight = 97;

// Codes that visit the whole range in no simple order.
uint32_t code_at(int32_t x, int32_t y, int bits) {
  const uint32_t full = bits == 8 ? 256u : 65536u;
  return (static_cast<uint32_t>(x) * 7919u + static_cast<uint32_t>(y) * 104729u) % full;
}

const round_trip_case kCases[] = {
    {"ramp8.png", image_format::png, 8, {}, "PNG", "sRGB (8-bit default)"},
    {"ramp16.png", image_format::png, 16, {}, "PNG", "linear (16-bit default)"},
    {"ramp8.tif", image_format::tiff, 8, tiff_compression::none, "TIFF", "sRGB (8-bit default)"},
    {"ramp16.tif", image_format::tiff, 16, tiff_compression::none, "TIFF", "linear (16-bit default)"},
    {"ramp16_lzw.tif", image_format::tiff, 16, tiff_compression::lzw, "TIFF", "linear (16-bit default)"},
    {"ramp16_deflate.tif", image_format::tiff, 16, tiff_compression::deflate, "TIFF",
     "linear (16-bit default)"},
    {"ramp8.pgm", image_format::pgm, 8, {}, "PGM", "sRGB (8-bit default)"},
    {"ramp16.pgm", image_format::pgm, 16, {}, "PGM", "linear (16-bit default)"},
    {"ramp8.dcm",
     image_format::dicom,
     8,
     {},
     "DICOM",
     "linear (DICOM default: rescale slope 1, intercept 0)"},
    {"ramp16.dcm",
     image_format::dicom,
     16,
     {},
     "DICOM",
     "linear (DICOM default: rescale slope 1, intercept 0)"},
};

TEST(ImageRoundTrip, EveryFormatAndDepthGivesBackItsCodesAndPitch) {
  for (const round_trip_case& c : kCases) {
    SCOPED_TRACE(c.file);
    const double full = c.bits == 8 ? 255.0 : 65535.0;
    image::image_to_write out;
    out.width = kWidth;
    out.height = kHeight;
    out.format = image::image_format::from_extension;
    out.bits = c.bits;
    out.compression = c.compression;
    out.pitch_mm = 0.005;
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x)
        out.value.push_back(static_cast<float>(code_at(x, y, c.bits) / full));
    const std::string path = scratch_file(c.file);
    ASSERT_EQ(image::write_image(path, out), std::nullopt);

    image::read_options linear;
    linear.curve = image::gamma_linearisation{1.0};
    const image::read_result read = image::read_image(path, linear);
    ASSERT_TRUE(read.ok()) << read.refusal();
    const image::linear_image& in = read.image();
    ASSERT_EQ(in.width, kWidth);
    ASSERT_EQ(in.height, kHeight);
    int wrong = 0;
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x)
        if (in.value[y * kWidth + x] != static_cast<float>(code_at(x, y, c.bits) / full)) ++wrong;
    EXPECT_EQ(wrong, 0);
    ASSERT_TRUE(in.pitch_mm.has_value());
    EXPECT_NEAR(*in.pitch_mm, 0.005, 0.005 * 1e-6);
    EXPECT_EQ(in.info.format, c.format_name);
    EXPECT_EQ(in.info.bits_per_sample, c.bits);
    EXPECT_EQ(in.info.linearisation, "gamma 1");

    // Left to itself the reader takes 8-bit data as sRGB, the rest as linear.
    const image::read_result automatic = image::read_image(path, {});
    ASSERT_TRUE(automatic.ok()) << automatic.refusal();
    EXPECT_EQ(automatic.image().info.linearisation, c.automatic_linearisation);
    const uint32_t code = code_at(5, 3, c.bits);
    const float got = automatic.image().value[3 * kWidth + 5];
    if (c.format == image_format::dicom)
      EXPECT_EQ(got, static_cast<float>(code));  // the modality value, rescaled by 1 and 0
    else if (c.bits == 8)
      EXPECT_FLOAT_EQ(got, static_cast<float>(std::pow((code / 255.0 + 0.055) / 1.055, 2.4)));
    else
      EXPECT_EQ(got, static_cast<float>(code / 65535.0));
  }
}

TEST(ImageRoundTrip, FloatTiffKeepsEveryValueAndAGammaEncodesIt) {
  image::image_to_write out;
  out.width = 19;
  out.height = 7;
  out.bits = 32;
  out.compression = tiff_compression::deflate;
  for (int i = 0; i < 19 * 7; ++i) out.value.push_back(static_cast<float>(i) / 37.0f - 0.5f);
  const std::string path = scratch_file("values.tiff");
  ASSERT_EQ(image::write_image(path, out), std::nullopt);
  const image::read_result read = image::read_image(path, {});
  ASSERT_TRUE(read.ok()) << read.refusal();
  EXPECT_EQ(read.image().value, out.value);
  EXPECT_EQ(read.image().info.kind, image::sample_kind::floating_point);
  EXPECT_EQ(read.image().info.linearisation, "linear (float default)");
  EXPECT_FALSE(read.image().pitch_mm.has_value());

  // Written with gamma 2.2 and read with gamma 2.2: the values again, to the rounding of 16 bits.
  out.bits = 16;
  out.gamma = 2.2;
  for (float& v : out.value) v = std::fabs(v) / 4.0f;
  ASSERT_EQ(image::write_image(path, out), std::nullopt);
  image::read_options options;
  options.curve = image::gamma_linearisation{2.2};
  const image::read_result encoded = image::read_image(path, options);
  ASSERT_TRUE(encoded.ok()) << encoded.refusal();
  for (size_t i = 0; i < out.value.size(); ++i) {
    const double code = std::round(std::pow(out.value[i], 1 / 2.2) * 65535.0);
    EXPECT_FLOAT_EQ(encoded.image().value[i], static_cast<float>(std::pow(code / 65535.0, 2.2))) << i;
  }
}

TEST(ImageRoundTrip, WriterRefusesWhatItCannotWriteInOneLine) {
  image::image_to_write out;
  out.width = 2;
  out.height = 1;
  out.value = {0.0f, 1.0f};
  struct refusal_case {
    const char* path;
    int bits;
    float second;
    const char* words;
  } cases[] = {
      {"plain.jpg", 16, 1.0f,
       "plain.jpg: the name ends in none of .png, .tif, .tiff, .pgm, .dcm: which format?"},
      {"deep.png", 32, 1.0f, "deep.png: PNG is written with 8 or 16 bits, not 32"},
      {"deep.tif", 12, 1.0f, "deep.tif: TIFF is written with 8 or 16 bits, or 32 (float), not 12"},
      {"nan.pgm", 16, NAN, "nan.pgm: the value at pixel (1, 0) is not a finite number"},
      {"nowhere/x.png", 16, 1.0f, "nowhere/x.png: No such file or directory"},
  };
  for (const refusal_case& c : cases) {
    out.bits = c.bits;
    out.value[1] = c.second;
    EXPECT_EQ(image::write_image(scratch_file(c.path), out), scratch_file(c.words));
  }
}

TEST(ImageRoundTrip, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const std::string path = scratch_file("kept.pgm");
  write_bytes(path, "old");
  image::image_to_write out;
  out.width = 1;
  out.height = 1;
  out.value = {NAN};
  EXPECT_TRUE(image::write_image(path, out).has_value());
  EXPECT_EQ(read_bytes(path), "old");
  // The refusal came before a temporary was made; a failing writer removes its own (a directory
  // cannot be replaced by the rename).
  const std::string directory_path = scratch_file("a_directory.pgm");
  ASSERT_EQ(::mkdir(directory_path.c_str(), 0700), 0);
  out.value = {0.5f};
  EXPECT_EQ(image::write_image(directory_path, out), directory_path + ": Is a directory");
  for (const auto& entry : std::filesystem::directory_iterator(scratch_file("")))
    EXPECT_NE(entry.path().filename().string().rfind(".a_directory.pgm.", 0), 0u) << entry.path();
  out.value = {0.5f};
  EXPECT_EQ(image::write_image(path, out), std::nullopt);
  EXPECT_EQ(read_bytes(path).substr(0, 3), "P5\n");
}

}  // namespace
