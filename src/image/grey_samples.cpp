/*
 * Runs grey samples from memory through row_converter, one row at a time, after size_refusal has
 * passed their dimensions; a problem the converter noted on the way replaces the image.
 */
#include "image/grey_samples.h"

#include "image/sample_rows.h"

namespace image {

read_result linear_image_of(const grey_samples& samples, const read_options& options) {
  sample_layout layout;
  layout.width = samples.width;
  layout.height = samples.height;
  // The index follows the order of the variant in grey_samples: uint8_t, uint16_t, float.
  layout.bits = samples.value.index() == 0 ? 8 : samples.value.index() == 1 ? 16 : 32;
  layout.max_code = layout.bits == 8 ? 255 : 65535;
  if (std::optional<std::string> why = size_refusal(layout, options.limits)) return {*why};
  linear_image out;
  out.info.format = "array";
  out.info.bits_per_sample = layout.bits;
  out.info.kind = layout.bits == 32 ? sample_kind::floating_point : sample_kind::unsigned_integer;
  out.info.channels = 1;
  out.info.photometric = "grey";
  row_converter rows(layout, options, out);
  std::visit(
      [&](const auto& value) {
        // value must hold width times height samples.
        for (int32_t y = 0; y < layout.height; ++y)
          rows.put(y, 0, layout.width,
                   value.data() + static_cast<size_t>(y) * static_cast<size_t>(layout.width));
      },
      samples.value);
  if (rows.problem()) return {*rows.problem()};
  return {std::move(out)};
}

}  // namespace image
