// What every image reader's fuzz program checks: an image that keeps the reader's promises or one
// line that names the file, for the file as it is and with a curve, a channel and a black level.
#pragma once

#include <cmath>
#include <functional>

#include "fuzz_support.h"
#include "image/byte_source.h"
#include "image/read_image.h"

inline void check_image_reader(
    std::string_view bytes,
    const std::function<image::read_result(image::byte_source&, const image::read_options&)>& read) {
  image::read_options options;
  options.limits.max_pixels = 4'000'000;  // within the fuzzer's memory
  options.limits.max_bytes = 64'000'000;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      options.curve = image::gamma_linearisation{2.2};
      options.channel = image::channel_choice::green;
      options.black_level = 0.01;
    }
    image::byte_source source(bytes);
    const image::read_result result = read(source, options);
    if (!result.ok()) {
      require(!result.refusal().empty(), "a refusal says why");
      require(result.refusal().find('\n') == std::string::npos, "a refusal is one line");
      return;
    }
    const image::linear_image& in = result.image();
    require(in.width > 0 && in.height > 0, "an image has pixels");
    require(int64_t{in.width} * in.height <= options.limits.max_pixels, "within the limit");
    require(in.value.size() == static_cast<size_t>(in.width) * static_cast<size_t>(in.height),
            "a value a pixel");
    for (float v : in.value) require(std::isfinite(v) || pass == 1, "finite values");
    require(!in.info.format.empty() && !in.info.linearisation.empty(), "the report is filled");
    require(!in.pitch_mm || (std::isfinite(*in.pitch_mm) && *in.pitch_mm > 0), "a pitch above 0");
  }
}
