// The description file and the guide quote the Coltman errors the screen shows for the start
// values A = 0.3, B = 2.0: both answers to the normalisation question, 1 and 25 terms. The
// quotes are made here from the computation, so a text that drifts from the screens fails.
#include <gtest/gtest.h>

#include <string>

#include "core/coltman.h"
#include "screens/computation_runs.h"
#include "screens/computation_state.h"
#include "support/golden_files.h"
#include "support/layers.h"

namespace {

// The F6.4 figure of " MAX ERROR=0.1530" as the Coltman screen draws it.
std::string screen_error(int32_t terms, bool normalise) {
  computation_state_record state;  // A = 0.3, B = 2.0
  core::init_coltman_multipliers(state.coltman_multipliers);
  state.term_count = terms;
  state.freq_low = 0.0;
  state.freq_high = 5.0;
  state.curve_points = kCurveCapacity;
  compute_coltman_curves(state, normalise);
  const double error = core::max_error(state.curve_derived, state.curve_model, state.curve_points);
  std::string terms_label, error_label;
  coltman_labels(terms, error, terms_label, error_label);
  return error_label.substr(error_label.find('=') + 1);
}

TEST(QuotedErrors, DescriptionAndGuideQuoteWhatTheScreenShows) {
  const std::string yes1 = screen_error(1, true), yes25 = screen_error(25, true);
  const std::string no1 = screen_error(1, false), no25 = screen_error(25, false);
  EXPECT_EQ(yes1, "0.1530");  // the default answer is YES
  EXPECT_EQ(no1, "0.2147");

  const std::string description = read_bytes(std::string(MTF_SOURCE_DIR) + "/data/MTFSIMUL.txt");
  const std::string quote = " 1 項 " + yes1 + "，25 項 " + yes25 + "，NO で " + no1 + "，" + no25 + " です";
  EXPECT_NE(description.find(quote), std::string::npos) << "data/MTFSIMUL.txt should say:" << quote;

  const std::string guide = read_bytes(std::string(MTF_SOURCE_DIR) + "/docs/GUIDE.md");
  for (const std::string& shown : {"`MAX ERROR=" + yes1 + "` (0.15298)", "Answering NO instead gives " + no1,
                                   "`MAX ERROR=" + yes25 + "` (0.01588); with NO it is " + no25})
    EXPECT_NE(guide.find(shown), std::string::npos) << "docs/GUIDE.md should say: " << shown;
}

}  // namespace
