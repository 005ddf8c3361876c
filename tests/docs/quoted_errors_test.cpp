// The description file and the guide quote the Coltman errors the screen shows for the start
// values A = 0.3, B = 2.0: both answers to the normalisation question, 1 and 25 terms. The
// quotes are made here from the computation, so a text that drifts from the screens fails.
#include <gtest/gtest.h>

#include <string>

#include "support/coltman_screen_error.h"
#include "support/golden_files.h"
#include "support/layers.h"

TEST(QuotedErrors, DescriptionAndGuideQuoteWhatTheScreenShows) {
  const std::string yes1 = coltman_screen_error(1, true), yes25 = coltman_screen_error(25, true);
  const std::string no1 = coltman_screen_error(1, false), no25 = coltman_screen_error(25, false);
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
