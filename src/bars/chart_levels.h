// The chart's own bright and dark levels, by which a group's contrast is divided.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bars/found_group.h"
#include "bars/image_view.h"

namespace bars {

struct chart_levels {
  double bright = 0.0;
  double dark = 0.0;
  std::string source;  // "image", "regions" or "object modulation"
};

// The image in 16 x 16 blocks, each with its mean and whether it is uniform: its spread no more
// than 1.5 times the image's median block spread (the noise) plus 0.5 % of the image's range (the
// 1st to the 99th percentile of the block means: the ringing a sharp edge leaves in a clean image)
// plus 1e-4 of its level.
struct [[nodiscard]] uniform_areas {
  static constexpr int32_t kBlock = 16;
  int32_t columns = 0;
  int32_t rows = 0;
  std::vector<float> mean;
  std::vector<char> uniform;
};

uniform_areas find_uniform_areas(image_view image, int32_t workers);

// Around the group (outside it), the uniform blocks brighter than split (the group's mean level)
// and those darker: of the 64 nearest on each side, the median of the brighter half is the bright
// level and of the darker half the dark level. Nothing when a side has no uniform block at all.
[[nodiscard]] std::optional<chart_levels> levels_near(const uniform_areas& areas, const found_group& group,
                                                      double split);

// The 10 % trimmed means of two rectangles (their angle and size as given; frequency and bars
// unused). Nothing when either holds no pixel.
[[nodiscard]] std::optional<chart_levels> levels_in_regions(image_view image, const group_region& bright,
                                                            const group_region& dark);

}  // namespace bars
