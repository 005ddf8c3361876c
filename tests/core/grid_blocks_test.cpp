// The grid a block at a time against frequency_grid over the whole grid, value for value, and the
// running maximum against max_error.
#include "core/grid_blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/coltman.h"
#include "core/mtf_model.h"
#include "core/running_max_error.h"

// Checks piecewise computation against the same computation over a whole array. Blocks drained
// from grid_blocks must join into frequency_grid's output, its finite() must agree with a scan of
// that output, and running_max_error fed in pieces must end at max_error's value. Comparisons are
// exact, so a block has to compute a sample just as the whole grid does, not merely come close.
TEST(GridBlocks, BlocksHoldTheWholeGridsValues) {
  struct Case {
    double low, high;
    int64_t points;
    size_t block;
  };
  // Block sizes cover one block for all, a last block of one sample (150 in 149s) and a partial
  // one (300001 leaves 37857 after two of 131072). The ranges include zero width, a single point
  // and a descending grid.
  const Case cases[] = {{0.0, 5.0, 150, 150},     {0.0, 5.0, 150, 149},      {0.0, 20.0, 300001, 131072},
                        {-3.0, 7.5, 1000, 1},     {0.1, 0.1, 17, 5},         {2.0, 2.0, 1, 4096},
                        {1e-300, 1e300, 999, 64}, {0.0, 1e6, 1000003, 4096}, {5.0, -5.0, 11, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high) + ", " + std::to_string(c.points) +
                 " points in blocks of " + std::to_string(c.block));
    std::vector<double> whole(static_cast<size_t>(c.points));
    // frequency_grid takes the number of intervals, one less than the points, so the single-point
    // case passes 0.
    core::frequency_grid(c.low, c.high, static_cast<int32_t>(c.points) - 1, whole);
    core::grid_blocks grid(c.low, c.high, c.points, c.block);
    std::vector<double> joined, block;
    while (grid.next(block)) {
      ASSERT_LE(block.size(), c.block);
      ASSERT_FALSE(block.empty());
      joined.insert(joined.end(), block.begin(), block.end());
      ASSERT_EQ(grid.done(), static_cast<int64_t>(joined.size()));
    }
    ASSERT_EQ(joined.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) ASSERT_EQ(joined[i], whole[i]) << "sample " << i;
    // A drained grid must keep returning false when asked again.
    EXPECT_FALSE(grid.next(block));
    EXPECT_TRUE(grid.finite());
  }
}

TEST(GridBlocks, FiniteWhereEverySampleIs) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  struct Case {
    double low, high;
    int64_t points;
  };
  // A step past the largest double; samples that round past it only at the end; a range that
  // just fits.
  const Case cases[] = {{-kLargest, kLargest, 3},
                        {kLargest * 0.9, kLargest, 1000},
                        {0.0, kLargest, 2001},
                        {kLargest / 4, kLargest / 2, 7}};
  for (const Case& c : cases) {
    std::vector<double> whole(static_cast<size_t>(c.points));
    core::frequency_grid(c.low, c.high, static_cast<int32_t>(c.points) - 1, whole);
    bool every = true;
    for (double f : whole) every = every && std::isfinite(f);
    // Asked of a fresh grid, before any block is drawn, so the answer can't depend on having
    // walked the samples.
    EXPECT_EQ(core::grid_blocks(c.low, c.high, c.points, 64).finite(), every) << c.low << " to " << c.high;
  }
}

TEST(GridBlocks, RunningMaximumIsMaxErrorOfTheWhole) {
  // The absolute differences are 0, 0.25, NaN, NaN, 4, 0.125 and 0. The NaNs, one from each side,
  // must not replace or block the maximum; in blocks of 2 they fill a whole block.
  const std::vector<double> derived = {0.5, 0.25, std::nan(""), 1.0, -3.0, 0.0, 2.0};
  const std::vector<double> model = {0.5, 0.5, 0.0, std::nan(""), 1.0, 0.125, 2.0};
  const double whole = core::max_error(derived, model, static_cast<int32_t>(derived.size()));
  for (size_t block : {size_t{1}, size_t{2}, size_t{3}, size_t{7}}) {
    core::running_max_error largest;
    for (size_t first = 0; first < derived.size(); first += block) {
      // The last block may be short: 7 samples in blocks of 3 go in as 3, 3 and 1.
      const size_t count = std::min(block, derived.size() - first);
      largest.add(std::span<const double>(derived).subspan(first, count),
                  std::span<const double>(model).subspan(first, count));
    }
    EXPECT_EQ(largest.value(), whole) << block;
  }
  // Pins the reference itself, |-3 - 1| = 4, so the two maxima can't agree on a wrong value.
  EXPECT_EQ(whole, 4.0);
}
