// The coarse look at an image the finder starts from: a pyramid of halved images and, on each, the
// gradient structure tensor summed over square blocks.
#pragma once

#include <cstdint>
#include <vector>

#include "bars/image_view.h"

namespace bars {

struct block_tensor {
  float xx = 0.0f;  // sum of gx gx over the block's pixels
  float xy = 0.0f;
  float yy = 0.0f;
};

struct [[nodiscard]] block_map {
  int32_t columns = 0;
  int32_t rows = 0;
  int32_t size = 0;  // block side in the image's pixels
  std::vector<block_tensor> block;
  [[nodiscard]] const block_tensor& at(int32_t column, int32_t row) const {
    return block[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
  }
};

// Central differences, gx = I(x+1, y) - I(x-1, y), over every pixel but the border, summed by
// block (the last partial blocks left out), by workers threads.
block_map block_structure(image_view image, int32_t size, int32_t workers);

// The image at half the resolution: each pixel the mean of a 2 x 2 square (an odd last row or
// column left out); its pixel (i, j) is centred at (2 i + 0.5, 2 j + 0.5) of the source.
[[nodiscard]] std::vector<float> half_image(image_view image, int32_t workers);

}  // namespace bars
