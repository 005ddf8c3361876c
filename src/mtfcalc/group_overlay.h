// `mtfcalc bars --overlay OUT.png`: the image with each group's outline, axis and number drawn
// over it, for a check by eye that the groups are where the numbers say.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "bars/found_group.h"
#include "core/input_rules.h"
#include "image/linear_image.h"

namespace mtfcalc {

struct overlay_group {
  bars::found_group group;
  int32_t number = 0;
  bool measured = true;
};

// The image in grey (its range stretched and encoded for a screen, gamma 2.2), each group's
// rectangle (length across, width along) in green, red where it was not measured, its axis across
// the bars in orange, and its number in yellow on black beside it; an RGB PNG at the image's size.
// Unset on success, else one line naming the file.
[[nodiscard]] core::refusal write_group_overlay(const std::string& path, const image::linear_image& image,
                                                std::span<const overlay_group> groups);

}  // namespace mtfcalc
