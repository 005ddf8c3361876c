// DICOM as the modalities write it, made by hand: both VR encodings, with and without preamble,
// MONOCHROME1 and 2, rescale, either spacing, fewer bits stored than allocated, signed codes.
#include <gtest/gtest.h>

#include "image/read_image.h"
#include "image_test_files.h"

namespace {

image::linear_image read_dicom_ok(const dicom_spec& layout, const image::read_options& options = {}) {
  image::read_result read = image::read_image_from_memory(dicom_bytes(layout), "test.dcm", options);
  if (!read.ok()) ADD_FAILURE() << read.refusal();
  return read.ok() ? std::move(read.image()) : image::linear_image{};
}

TEST(ImageDicom, RescaleGivesModalityValuesInEitherEncoding) {
  for (bool implicit_vr : {false, true}) {
    for (bool preamble : {true, false}) {
      SCOPED_TRACE(std::string(implicit_vr ? "implicit" : "explicit") +
                   (preamble ? " with preamble" : " bare"));
      dicom_spec layout;
      layout.implicit_vr = implicit_vr;
      layout.preamble = preamble || !implicit_vr;  // a bare data set is implicit VR
      layout.rows = 2;
      layout.columns = 3;
      layout.slope = "0.5";
      layout.intercept = "-100";
      layout.pixel_spacing = "0.143\\0.143";
      layout.pixels = {0, 1, 200, 4000, 65535, 7};
      const image::linear_image in = read_dicom_ok(layout);
      EXPECT_EQ(in.value, (std::vector<float>{-100.0f, -99.5f, 0.0f, 1900.0f, 32667.5f, -96.5f}));
      EXPECT_EQ(in.pitch_mm, 0.143);
      EXPECT_EQ(in.info.pitch_source, "DICOM PixelSpacing");
      EXPECT_EQ(in.info.linearisation, "linear (DICOM default: rescale slope 0.5, intercept -100)");
    }
  }
}

TEST(ImageDicom, StoredBitsSignedCodesPhotometricAndImagerSpacing) {
  dicom_spec layout;
  layout.rows = 1;
  layout.columns = 4;
  layout.stored = 12;
  layout.high = 11;
  layout.representation = 1;
  layout.photometric = "MONOCHROME1";
  layout.imager_spacing = "0.1\\0.1";
  // The bits above the high bit are noise; 0x0FFF is -1 in twelve bits.
  layout.pixels = {0xF001, 0x0FFF, 0x07FF, 0x0800};
  const image::linear_image in = read_dicom_ok(layout);
  EXPECT_EQ(in.value, (std::vector<float>{1.0f, -1.0f, 2047.0f, -2048.0f}));
  EXPECT_EQ(in.info.photometric, "MONOCHROME1");  // a display rule: the values stay as stored
  EXPECT_EQ(in.info.bits_per_sample, 12);
  EXPECT_EQ(in.pitch_mm, 0.1);
  EXPECT_EQ(in.info.pitch_source, "DICOM ImagerPixelSpacing");

  // A curve asked for replaces the rescale and works on the stored bits' full scale.
  dicom_spec unsigned_spec = layout;
  unsigned_spec.representation = 0;
  unsigned_spec.photometric = "MONOCHROME2";
  image::read_options options;
  options.curve = image::gamma_linearisation{2.0};
  const image::linear_image curved = read_dicom_ok(unsigned_spec, options);
  EXPECT_FLOAT_EQ(curved.value[1], 1.0f);
  EXPECT_FLOAT_EQ(curved.value[2], static_cast<float>((2047.0 / 4095.0) * (2047.0 / 4095.0)));
}

}  // namespace
