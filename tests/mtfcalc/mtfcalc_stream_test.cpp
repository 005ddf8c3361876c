// The sech curves written a block at a time: byte for byte the CSV of the whole grid computed at
// once (the grid curves of the screens, each row in the shortest text), over several blocks and
// their edges, and --max-error the largest error of the whole.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/coltman.h"
#include "core/mtf_model.h"
#include "core/number_text.h"
#include "core/sample_curves.h"
#include "core/square_wave.h"
#include "mtfcalc_run.h"

namespace {

// 300,001 samples: two whole blocks of 131,072 and a part.
constexpr int32_t kPoints = 300001;

std::string whole_grid_csv(const std::string& header, const std::vector<double>& freq,
                           const std::vector<double>& model, const std::vector<double>* derived) {
  std::string text = header + "\n";
  for (size_t i = 0; i < freq.size(); ++i) {
    const std::array<double, 3> row{freq[i], model[i], derived != nullptr ? (*derived)[i] : 0.0};
    core::append_csv_row(text, std::span<const double>(row).first(derived != nullptr ? 3 : 2));
  }
  return text;
}

std::array<double, core::kColtmanTableSize> multipliers() {
  std::array<double, core::kColtmanTableSize> m{};
  core::init_coltman_multipliers(m);
  return m;
}

}  // namespace

TEST(MtfcalcStream, CurvesOverSeveralBlocksAreTheWholeGridsCsv) {
  const size_t n = kPoints;
  std::vector<double> freq(n), model(n), derived(n);
  for (const auto& [a, b] : {std::pair{0.2, 1.5}, std::pair{0.3, 2.0}}) {
    const std::vector<std::string> common = {
        "--a",      std::to_string(a),      "--b", std::to_string(b), "--from", "0", "--to", "20",
        "--points", std::to_string(kPoints)};
    const auto run = [&](std::vector<std::string> args) {
      args.insert(args.end(), common.begin(), common.end());
      return run_mtfcalc(args);
    };
    core::fill_coltman_curves(a, b, multipliers(), 25, true, 0.0, 20.0, freq, model, derived);
    const MtfcalcRun coltman = run({"coltman", "--terms", "25", "--normalise"});
    ASSERT_EQ(coltman.status, kMtfcalcDone) << coltman.err;
    EXPECT_TRUE(coltman.out == whole_grid_csv("freq,model,coltman", freq, model, &derived))
        << "coltman A " << a;
    // Nothing on standard error but the progress lines a slow run (a sanitizer build) prints.
    std::istringstream err_lines(coltman.err);
    for (std::string line; std::getline(err_lines, line);)
      EXPECT_TRUE(line.starts_with("mtfcalc: coltman: ") && line.ends_with(" points done")) << line;
    const MtfcalcRun largest = run({"coltman", "--terms", "25", "--normalise", "--max-error"});
    EXPECT_EQ(largest.out, core::number_text(core::max_error(derived, model, kPoints)) + "\n");

    core::fill_square_wave_curves(a, b, 0.0, 20.0, freq, model, derived);
    const MtfcalcRun square = run({"square"});
    EXPECT_TRUE(square.out == whole_grid_csv("freq,model,square", freq, model, &derived)) << "square A " << a;
    const MtfcalcRun alone = run({"model"});
    EXPECT_TRUE(alone.out == whole_grid_csv("freq,model", freq, model, nullptr)) << "model A " << a;
  }
}
