// The option texts of the image readers: what each takes and the words of each refusal.
#include "image/read_options.h"

#include <gtest/gtest.h>

#include "image_test_files.h"

namespace {

TEST(ImageOptions, GammaTakesANumberInRangeOrSrgb) {
  EXPECT_EQ(std::get<image::gamma_linearisation>(image::gamma_named("2.2").curve).exponent, 2.2);
  EXPECT_TRUE(std::holds_alternative<image::srgb_linearisation>(image::gamma_named("sRGB").curve));
  const std::pair<const char*, const char*> refused[] = {
      {"0", "0 is outside 0.1 to 10"},
      {"11", "11 is outside 0.1 to 10"},
      {"two", "'two' is not a finite number (a gamma or srgb)"},
      {"0x2", "'0x2' is not a decimal number (hexadecimal is not read) (a gamma or srgb)"},
      {"", "'' is not a finite number (a gamma or srgb)"},
  };
  for (const auto& [text, words] : refused) EXPECT_EQ(image::gamma_named(text).why, words) << text;
}

TEST(ImageOptions, ChannelAndBlackLevel) {
  EXPECT_EQ(image::channel_named("R").channel, image::channel_choice::red);
  EXPECT_EQ(image::channel_named("green").channel, image::channel_choice::green);
  EXPECT_EQ(image::channel_named("b").channel, image::channel_choice::blue);
  EXPECT_EQ(image::channel_named("luminance").channel, image::channel_choice::luminance);
  EXPECT_EQ(image::channel_named("alpha").why, "'alpha' is not a channel (r, g, b or luminance)");
  EXPECT_EQ(image::black_level_named("-0.002").level, -0.002);
  EXPECT_EQ(image::black_level_named("dark").why, "'dark' is not a finite number");
  EXPECT_EQ(image::black_level_named("1e999").why, "'1e999' is not a finite number");
}

TEST(ImageOptions, OecfTablesAreCheckedLineByLine) {
  const std::pair<const char*, const char*> refused[] = {
      {"0,0\n10,0.5\n10,0.6\n", "oecf.csv:3: the encoded values must increase"},
      {"0,0\n10,0.5\n20,0.4\n",
       "oecf.csv:3: the linear values must not turn (rise throughout or fall throughout)"},
      {"0,0\n10\n", "oecf.csv:2: needs two columns, encoded and linear value (found 1)"},
      {"code;value\n0;0\n1;x\n", "oecf.csv:3: 'x' is not a finite number"},
      {"# only a comment\n0 0\n", "oecf.csv: an OECF table needs at least two rows (found 1)"},
  };
  for (const auto& [csv, words] : refused)
    EXPECT_EQ(image::oecf_from_text(csv, "oecf.csv").why, words) << csv;
  const image::linearisation_choice falling =
      image::oecf_from_text("0\t1\n255\t0.1 # inverted\n", "oecf.csv");
  ASSERT_EQ(falling.why, std::nullopt);
  EXPECT_EQ(std::get<image::oecf_linearisation>(falling.curve).linear, (std::vector<double>{1, 0.1}));
  const std::string path = scratch_file("oecf.csv");
  write_bytes(path, "encoded,linear\n0,0\n255,1\n");
  EXPECT_EQ(image::oecf_read(path).why, std::nullopt);
  EXPECT_EQ(image::oecf_read(scratch_file("none.csv")).why,
            scratch_file("none.csv") + ": No such file or directory");
}

}  // namespace
