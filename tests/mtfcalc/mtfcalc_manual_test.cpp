// The manual page lists each command's options as the command table has them.
#include "mtfcalc/mtfcalc_manual.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "mtfcalc/mtfcalc_run.h"

TEST(MtfcalcManual, CommandsSectionIsTheCommandTables) {
  const std::string page = file_text(std::string(MTF_SOURCE_DIR) + "/packaging/man/mtfcalc.1");
  const size_t start = page.find(".SH COMMANDS\n");
  ASSERT_NE(start, std::string::npos);
  // The leading newline keeps the search from matching the COMMANDS heading itself at start; with
  // no later section, end is npos.
  const size_t end = page.find("\n.SH ", start);
  ASSERT_NE(end, std::string::npos);
  const std::string expected = mtfcalc::manual_commands_section();
  // The + 1 keeps the newline that ends the section's last line, so the generated text must end
  // with one too.
  EXPECT_EQ(page.substr(start, end + 1 - start), expected)
      << "packaging/man/mtfcalc.1's COMMANDS section, as the table has it now:\n"
      << expected;
}
