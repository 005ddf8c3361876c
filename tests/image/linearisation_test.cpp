// Samples to linear intensities: the curves against their closed forms, an OECF table, the black
// level, the colour weights and channels, and every colour layout of each format giving the same.
#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>

#include <cmath>

#include "image/read_image.h"
#include "image_test_files.h"

namespace {

// Every 8-bit code once, as a 256 x 1 grey map.
std::string all_codes_pgm() {
  // With a single row and maxval 255, the index into the values read is the code itself, which the
  // tests below rely on.
  std::vector<uint32_t> codes(256);
  for (uint32_t c = 0; c < 256; ++c) codes[c] = c;
  return pnm_bytes(5, 256, 1, 255, codes);
}

// A refusal is recorded as a failure and gives an empty image, so callers check the size before
// indexing where they want to stop cleanly.
image::linear_image read_ok(const std::string& bytes, const image::read_options& options) {
  image::read_result read = image::read_image_from_memory(bytes, "test", options);
  if (!read.ok()) ADD_FAILURE() << read.refusal();
  return read.ok() ? std::move(read.image()) : image::linear_image{};
}

TEST(ImageLinearisation, CurvesMatchTheirClosedForms) {
  struct curve_case {
    image::linearisation curve;
    // The sRGB form changes branch between code 10 (0.0392) and code 11 (0.0431), so the 256 codes
    // exercise both the straight part and the power.
    double (*closed_form)(double);
    const char* words;
  } cases[] = {
      {image::automatic_linearisation{},
       [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); },
       "sRGB (8-bit default)"},
      {image::srgb_linearisation{},
       [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }, "sRGB"},
      {image::gamma_linearisation{2.2}, [](double v) { return std::pow(v, 2.2); }, "gamma 2.2"},
      {image::gamma_linearisation{1.0}, [](double v) { return v; }, "gamma 1"},
  };
  for (const curve_case& c : cases) {
    SCOPED_TRACE(c.words);
    image::read_options options;
    options.curve = c.curve;
    const image::linear_image in = read_ok(all_codes_pgm(), options);
    ASSERT_EQ(in.value.size(), 256u);
    for (int code = 0; code < 256; ++code)
      EXPECT_FLOAT_EQ(in.value[code], static_cast<float>(c.closed_form(code / 255.0))) << code;
    // The same words serve as trace label and as the description the reader must report, so
    // automatic and explicit sRGB stay distinguishable.
    EXPECT_EQ(in.info.linearisation, c.words);
  }
}

TEST(ImageLinearisation, OecfTableIsExactAtItsPointsMonotoneBetweenAndHeldOutside) {
  // A steep toe and a flat shoulder: a plain cubic spline would overshoot both.
  const image::linearisation_choice table =
      image::oecf_from_text("encoded,linear\n16,0\n32,0.001\n48,0.5\n64,0.52\n240,1\n", "camera.csv");
  // An empty why means that the text was accepted as a table.
  ASSERT_EQ(table.why, std::nullopt);
  image::read_options options;
  options.curve = table.curve;
  const image::linear_image in = read_ok(all_codes_pgm(), options);
  EXPECT_EQ(in.info.linearisation, "OECF table camera.csv");
  EXPECT_FLOAT_EQ(in.value[16], 0.0f);
  EXPECT_FLOAT_EQ(in.value[32], 0.001f);
  EXPECT_FLOAT_EQ(in.value[48], 0.5f);
  EXPECT_FLOAT_EQ(in.value[64], 0.52f);
  EXPECT_FLOAT_EQ(in.value[240], 1.0f);
  // Codes outside 16 to 240 take the value of the nearest end point. The comparison is exact, so
  // extrapolating by even a little fails.
  EXPECT_EQ(in.value[0], 0.0f);
  EXPECT_EQ(in.value[255], 1.0f);
  for (int code = 1; code < 256; ++code) EXPECT_GE(in.value[code], in.value[code - 1]) << code;
  // Monotone alone would allow the curve to reach 0.5 early and stay there; this demands that it
  // arrives at code 48 and not before.
  for (int code = 33; code < 48; ++code) EXPECT_LT(in.value[code], 0.5f) << code;

  // Points on a straight line give the line itself.
  options.curve = image::oecf_from_text("0 1\n100 3\n255 6.1\n", "line.csv").curve;
  // This table has no heading and uses spaces, unlike the first. Its values pass 1, so it also
  // shows that a table's output is not clipped.
  const image::linear_image line = read_ok(all_codes_pgm(), options);
  // Both segments rise by 0.02 per code, so the line is 1 + code / 50: code 50 gives 2 and code
  // 100 gives 3.
  for (int code = 0; code <= 100; ++code) EXPECT_NEAR(line.value[code], 1.0 + code / 50.0, 1e-6) << code;
}

TEST(ImageLinearisation, BlackLevelIsTakenFromTheLinearValues) {
  image::read_options options;
  options.curve = image::gamma_linearisation{2.0};
  options.black_level = 0.25;
  const image::linear_image in = read_ok(all_codes_pgm(), options);
  // The curve comes first and the subtraction second, with no clipping: code 0 gives -0.25 and
  // code 128 about 0.002. Equality is exact because the expected value is also rounded to float
  // before subtracting.
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(in.value[code], static_cast<float>(std::pow(code / 255.0, 2.0)) - 0.25f) << code;
  EXPECT_EQ(in.info.black_level, 0.25);
}

// Four pixels of one colour layout each: red, green, blue and a mixture, as 8-bit codes.
const uint16_t kRgb[4][3] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}, {30, 120, 250}};

// Expected values without any curve, so they fit only a read with gamma 1. The mixed pixel (30,
// 120, 250) has luminance 110.252 / 255, about 0.4324.
std::vector<double> expected_channel(image::channel_choice channel) {
  std::vector<double> out;
  for (const auto& p : kRgb) {
    const double r = p[0] / 255.0, g = p[1] / 255.0, b = p[2] / 255.0;
    switch (channel) {
      case image::channel_choice::red:
        out.push_back(r);
        break;
      case image::channel_choice::green:
        out.push_back(g);
        break;
      case image::channel_choice::blue:
        out.push_back(b);
        break;
      case image::channel_choice::luminance:
        out.push_back(0.2126 * r + 0.7152 * g + 0.0722 * b);
        break;
    }
  }
  return out;
}

struct colour_file {
  const char* name;
  std::string bytes;
};

// Puts the pixels of kRgb into eight layouts that must all read the same. The first must remain
// the 8-bit RGB PNG, since the colour test takes it by index for its sRGB check.
std::vector<colour_file> colour_files() {
  std::vector<uint16_t> rgb, rgba, rgb16;
  std::vector<uint32_t> ppm;
  std::vector<double> tiff_rgb, tiff_rgba;
  std::vector<uint8_t> palette;
  std::vector<uint16_t> indices;
  for (int i = 0; i < 4; ++i) {
    for (int c = 0; c < 3; ++c) {
      rgb.push_back(kRgb[i][c]);
      rgba.push_back(kRgb[i][c]);
      // 65535 is 255 x 257, so the factor keeps the fraction of full scale exactly: 200 becomes
      // 51400, and 51400 / 65535 equals 200 / 255.
      rgb16.push_back(static_cast<uint16_t>(kRgb[i][c] * 257));
      ppm.push_back(kRgb[i][c]);
      tiff_rgb.push_back(kRgb[i][c]);
      tiff_rgba.push_back(kRgb[i][c] * 257);
      palette.push_back(static_cast<uint8_t>(kRgb[i][c]));
    }
    rgba.push_back(static_cast<uint16_t>(i * 60));  // alpha is not intensity
    // A different alpha for each pixel, so a reader that multiplied by it or counted it as colour
    // would miss the expected values.
    tiff_rgba.push_back(i * 1000);
    // Pixel i points at palette entry i, which holds the colour of that pixel.
    indices.push_back(static_cast<uint16_t>(i));
  }
  const std::string tiled = scratch_file("colour_tiles.tif");
  // The image fills one row of four pixels in a 16 x 16 tile; the remainder is padding that must
  // not show up in the result.
  write_tiff_file(tiled,
                  {.width = 4,
                   .height = 1,
                   .bits = 16,
                   .channels = 4,
                   .photometric = PHOTOMETRIC_RGB,
                   .compression = COMPRESSION_LZW,
                   .tile = 16},
                  tiff_rgba);
  const std::string strips = scratch_file("colour_strips.tif");
  write_tiff_file(strips,
                  {.width = 4,
                   .height = 1,
                   .bits = 8,
                   .channels = 3,
                   .photometric = PHOTOMETRIC_RGB,
                   .compression = COMPRESSION_ADOBE_DEFLATE},
                  tiff_rgb);
  return {
      {"RGB PNG", png_bytes(4, 1, 8, PNG_COLOR_TYPE_RGB, rgb)},
      {"RGBA PNG", png_bytes(4, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, rgba)},
      {"16-bit RGB PNG, interlaced", png_bytes(4, 1, 16, PNG_COLOR_TYPE_RGB, rgb16, true)},
      {"palette PNG", png_bytes(4, 1, 8, PNG_COLOR_TYPE_PALETTE, indices, false, palette)},
      {"P6", pnm_bytes(6, 4, 1, 255, ppm)},
      {"P3", pnm_bytes(3, 4, 1, 255, ppm)},
      {"16-bit RGBA TIFF in LZW tiles", read_bytes(tiled)},
      {"8-bit RGB TIFF in deflate strips", read_bytes(strips)},
  };
}

TEST(ImageLinearisation, ColourIsLuminanceOfLinearValuesOrOneChannelInEveryLayout) {
  const std::vector<colour_file> files = colour_files();
  for (image::channel_choice channel : {image::channel_choice::luminance, image::channel_choice::red,
                                        image::channel_choice::green, image::channel_choice::blue}) {
    const std::vector<double> expected = expected_channel(channel);
    for (const colour_file& file : files) {
      SCOPED_TRACE(file.name);
      image::read_options options;
      options.curve = image::gamma_linearisation{1.0};
      options.channel = channel;
      // Gamma 1 is asked for explicitly because the defaults differ, sRGB for 8 bits and linear
      // for 16, and the layouts would then disagree.
      const image::linear_image in = read_ok(file.bytes, options);
      ASSERT_EQ(in.value.size(), 4u);
      // The tolerance is a few float steps near 1, enough for rounding in the weighted sum.
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(in.value[i], expected[i], 2e-7) << i;
    }
  }
  // Luminance is of linear values: sRGB first, then the weights.
  image::read_options options;
  const image::linear_image in = read_ok(files[0].bytes, options);
  // The power branch suffices, as the codes 30, 120 and 250 lie above the straight part.
  auto linear = [](double code) { return std::pow((code / 255.0 + 0.055) / 1.055, 2.4); };
  // The order shows in the mixed pixel: linearising first gives about 0.206, while weighting the
  // codes first would give about 0.157.
  EXPECT_FLOAT_EQ(in.value[3],
                  static_cast<float>(0.2126 * linear(30) + 0.7152 * linear(120) + 0.0722 * linear(250)));
  EXPECT_EQ(in.info.channel, "luminance (Rec. 709)");
  EXPECT_EQ(in.info.photometric, "RGB");
}

TEST(ImageLinearisation, GreyLayoutsOfEveryFormatAgree) {
  // One row of codes 0, 85, 170, 255 (grey), with alpha where the layout has one.
  const std::vector<uint16_t> grey = {0, 85, 170, 255};
  const std::vector<uint16_t> grey_alpha = {0, 9, 85, 9, 170, 9, 255, 9};
  // On a scale of 0 to 3 these are the same fractions as 0, 85, 170 and 255 on 0 to 255; the P5
  // file of maxval 3 uses them too.
  const std::vector<uint16_t> two_bit = {0, 1, 2, 3};
  const std::string min_is_white = scratch_file("min_is_white.tif");
  // Stored codes run backwards because 0 means white here: the first pixel, 255, has to read as
  // black.
  write_tiff_file(min_is_white, {.width = 4, .height = 1, .bits = 8, .photometric = PHOTOMETRIC_MINISWHITE},
                  {255, 170, 85, 0});
  const std::string tiled = scratch_file("grey_tiles.tif");
  write_tiff_file(tiled,
                  {.width = 4, .height = 1, .bits = 8, .compression = COMPRESSION_PACKBITS, .tile = 16},
                  {0, 85, 170, 255});
  const colour_file files[] = {
      {"grey PNG", png_bytes(4, 1, 8, PNG_COLOR_TYPE_GRAY, grey)},
      {"grey+alpha PNG", png_bytes(4, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, grey_alpha)},
      {"2-bit grey PNG", png_bytes(4, 1, 2, PNG_COLOR_TYPE_GRAY, two_bit)},
      {"P2", pnm_bytes(2, 4, 1, 255, {0, 85, 170, 255})},
      {"P5 of maxval 3", pnm_bytes(5, 4, 1, 3, {0, 1, 2, 3})},
      {"min-is-white TIFF", read_bytes(min_is_white)},
      {"PackBits TIFF tiles", read_bytes(tiled)},
  };
  for (const colour_file& file : files) {
    SCOPED_TRACE(file.name);
    const image::linear_image in = read_ok(file.bytes, {});
    ASSERT_EQ(in.value.size(), 4u);
    // Zero is checked apart from the loop, since the power form used there gives about 0.0008 at 0
    // instead of 0.
    EXPECT_EQ(in.value[0], 0.0f);
    for (int i = 1; i < 4; ++i)
      EXPECT_FLOAT_EQ(in.value[i], static_cast<float>(std::pow((i / 3.0 + 0.055) / 1.055, 2.4))) << i;
  }
}

TEST(ImageLinearisation, SixteenBitMaxvalIsTheFullScale) {
  // Samples are divided by the file's maxval, not by 65535, so 500 of 1000 is exactly 0.5. A
  // maxval above 255 also selects the linear default.
  const image::linear_image in = read_ok(pnm_bytes(5, 3, 1, 1000, {0, 500, 1000}), {});
  EXPECT_EQ(in.value, (std::vector<float>{0.0f, 0.5f, 1.0f}));
  EXPECT_EQ(in.info.linearisation, "linear (16-bit default)");
  // The same samples as text must give identical values; the comment line in the header is where
  // the pitch comes from.
  const image::linear_image plain = read_ok(pnm_bytes(2, 3, 1, 1000, {0, 500, 1000}, "pitch_mm 0.0125"), {});
  EXPECT_EQ(plain.value, in.value);
  EXPECT_EQ(plain.pitch_mm, 0.0125);
}

}  // namespace
