// --max-error without the whole model column: the same bits as max_error over coltman_at's
// curves, for exponents on and off the vector path, both signs of A, tiny and large A, every
// term count, with and without normalising, ranges from 0 and away from it.
#include "core/coltman_max_error.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "core/mtf_model.h"
#include "core/sample_curves.h"

namespace {

TEST(ColtmanMaxError, IsMaxErrorOverTheWholeCurvesBitForBit) {
  std::array<double, core::kColtmanTableSize> multipliers{};
  core::init_coltman_multipliers(multipliers);
  struct range {
    double low, high;
    int32_t points;
  };
  const range ranges[] = {{0.0, 5.0, 801}, {1.0, 50.0, 601}, {0.0, 0.01, 301}, {-3.0, 3.0, 401}};
  int compared = 0;
  for (double a : {0.3, -0.2, 1e-9, 2.0, 0.05})
    for (double b : {2.0, 1.5, 0.1, 0.05, 1.0, 3.5, 16.0, 17.0, 64.0, 70.0, 0.0})
      for (int32_t n : {1, 7, 25})
        for (bool normalise : {false, true})
          for (const range& r : ranges) {
            // Off the vector path the sums are the definition's, term by term: fewer of them.
            if (b == 70.0 && n == 25) continue;
            std::vector<double> freq(static_cast<size_t>(r.points)), model(freq.size()), derived(freq.size());
            core::frequency_grid(r.low, r.high, r.points - 1, freq);
            core::coltman_at(a, b, multipliers, n, normalise, freq, model, derived);
            const double whole = core::max_error(derived, model, r.points);
            std::vector<double> scratch_derived(freq.size()), estimate(freq.size());
            const double found =
                core::coltman_max_error(a, b, multipliers, n, normalise, freq, scratch_derived, estimate);
            ASSERT_EQ(std::bit_cast<uint64_t>(found), std::bit_cast<uint64_t>(whole))
                << "A " << a << " B " << b << " terms " << n << " normalise " << normalise << " from "
                << r.low << " to " << r.high << ": " << found << " against " << whole;
            ++compared;
          }
  EXPECT_EQ(compared, 5 * (11 * 3 - 1) * 2 * 4);
}

}  // namespace
