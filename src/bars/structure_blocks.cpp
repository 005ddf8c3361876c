/*
 * Sums products of brightness gradients over square blocks, and shrinks an image by averaging 2 x
 * 2 pixels. Both functions hand ranges of output rows to the workers, and each range writes only
 * its own rows of the result. A block sum is built in two stages: down the pixel columns of one
 * block row, then across the columns of each block.
 */
#include "bars/structure_blocks.h"

#include <algorithm>

#include "core/model_kernel.h"

namespace bars {

block_map block_structure(image_view image, int32_t size, int32_t workers) {
  block_map map;
  map.size = size;
  map.columns = image.width / size;
  map.rows = image.height / size;
  map.block.assign(static_cast<size_t>(map.columns) * static_cast<size_t>(map.rows), block_tensor{});
  // An image smaller than one block along either side gives a map with no blocks.
  if (map.columns == 0 || map.rows == 0) return map;
  const auto width = static_cast<size_t>(image.width);
  core::for_sample_blocks(static_cast<size_t>(map.rows), workers, [&](size_t first, size_t last) {
    std::vector<float> xx(width), xy(width), yy(width);
    for (size_t row = first; row < last; ++row) {
      std::fill(xx.begin(), xx.end(), 0.0f);
      std::fill(xy.begin(), xy.end(), 0.0f);
      std::fill(yy.begin(), yy.end(), 0.0f);
      // The image's first and last rows lack a neighbour above or below, so the range is clipped:
      // with size 8 and height 16, block row 0 sums y = 1 to 7 and block row 1 sums y = 8 to 14.
      const size_t y0 = std::max<size_t>(row * static_cast<size_t>(size), 1);
      const size_t y1 =
          std::min((row + 1) * static_cast<size_t>(size), static_cast<size_t>(image.height) - 1);
      for (size_t y = y0; y < y1; ++y) {
        const float* up = image.value.data() + (y - 1) * width;
        const float* mid = up + width;
        const float* down = mid + width;
        for (size_t x = 1; x + 1 < width; ++x) {
          const float gx = mid[x + 1] - mid[x - 1];
          const float gy = down[x] - up[x];
          xx[x] += gx * gx;
          xy[x] += gx * gy;
          yy[x] += gy * gy;
        }
      }
      for (int32_t column = 0; column < map.columns; ++column) {
        block_tensor t;
        const size_t x0 = static_cast<size_t>(column) * static_cast<size_t>(size);
        // The two border columns were skipped above, so they add 0 here.
        for (size_t x = x0; x < x0 + static_cast<size_t>(size); ++x) {
          t.xx += xx[x];
          t.xy += xy[x];
          t.yy += yy[x];
        }
        map.block[row * static_cast<size_t>(map.columns) + static_cast<size_t>(column)] = t;
      }
    }
  });
  return map;
}

std::vector<float> half_image(image_view image, int32_t workers) {
  const auto w = static_cast<size_t>(image.width / 2), h = static_cast<size_t>(image.height / 2);
  std::vector<float> out(w * h);
  const auto src_w = static_cast<size_t>(image.width);
  core::for_sample_blocks(h, workers, [&](size_t first, size_t last) {
    for (size_t j = first; j < last; ++j) {
      // With a height of 5, h is 2: the pairs are rows 0, 1 and 2, 3, and row 4 is not read.
      const float* a = image.value.data() + 2 * j * src_w;
      const float* b = a + src_w;
      float* o = out.data() + j * w;
      for (size_t i = 0; i < w; ++i) o[i] = 0.25f * (a[2 * i] + a[2 * i + 1] + b[2 * i] + b[2 * i + 1]);
    }
  });
  return out;
}

}  // namespace bars
