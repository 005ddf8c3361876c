// The description file the build makes from data/MTFSIMUL.txt, and the tool's refusals.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "device/sjis.h"
#include "settings_test_support.h"
#include "shell/description_viewer.h"
#include "support/layers.h"

namespace {

// Checks the description file from two sides: the file the build produced is read record by
// record, and the tool that makes such files runs as a separate process on small generated
// sources. Records have a fixed length and no separators, so everything rests on position: one
// heading record, then the seven sections back to back, each span including a blank closing
// record.
const std::string kTool = std::string(MTF_BIN_DIR) + "/../data/make_help_file";

// k counts from 1, so record 2 starts at byte 78. Callers assert the file size first, because
// substr throws when the start lies past the end.
std::string record(const std::string& file, int k) {
  return file.substr((k - 1) * kHelpRecordBytes, kHelpRecordBytes);
}

TEST(HelpFileTest, BuiltFileHoldsSevenSectionsOfTheirSpans) {
  const std::string file = read_file(std::string(MTF_BIN_DIR) + "/MTFSIMUL.HLP");
  // The 1 is the heading record; the spans add 122, giving 123 records.
  int total = 1;
  for (int32_t span : kHelpSectionSpans) total += span;
  ASSERT_EQ(file.size(), static_cast<size_t>(total * kHelpRecordBytes));
  const char* titles[] = {" 【伝達関数(MTF)設定】", " 【矩形波ﾚｽﾎﾟﾝｽ】", " 【ｺﾙﾄﾏﾝの換算計算】",
                          " 【外部ﾌﾟﾛｯﾀ出力】",     " 【各種設定】",     " 【ﾌﾟﾛｸﾞﾗﾑ説明】",
                          " 【ﾌﾟﾛｸﾞﾗﾑ終了】"};
  int start = kHelpFirstSectionRecord;
  for (int k = 0; k < kHelpSectionCount; ++k) {
    EXPECT_EQ(sjis_to_utf8(record(file, start)).find(titles[k]), 0u) << "section " << k + 1;
    // Section 1 starts at record 2 with a span of 33, so its closing record is 34 and section 2
    // starts at 35.
    EXPECT_EQ(record(file, start + kHelpSectionSpans[k] - 1), std::string(kHelpRecordBytes, ' '))
        << "closing record of section " << k + 1;
    start += kHelpSectionSpans[k];
  }
  for (int k = 1; k <= total; ++k) {
    const std::string r = record(file, k);
    EXPECT_EQ(sjis_to_utf8(r).find("\xEF\xBF\xBD"), std::string::npos) << "record " << k;  // no U+FFFD
    // No double-byte character is cut at the end of a record.
    size_t i = 0;
    while (i < r.size()) i += is_lead_byte(static_cast<uint8_t>(r[i])) ? 2 : 1;
    // A lead byte in the last position would carry i to 79 instead of 78.
    EXPECT_EQ(i, r.size()) << "record " << k;
  }
}

// A valid source with `line` as the first shown line of section 1 and `missing` lines fewer in section 7.
std::string source_with(const std::string& line, int missing = 0) {
  std::string text = "%% test\n@head HEAD\n";
  for (int k = 1; k <= kHelpSectionCount; ++k) {
    text += "@section " + std::to_string(k) + "\n";
    // The closing blank record is not in the source, so a valid section supplies one line less
    // than its span: section 7 has 6 lines, 5 with missing = 1 and 7 with -1.
    int lines = kHelpSectionSpans[k - 1] - 1 - (k == kHelpSectionCount ? missing : 0);
    for (int i = 0; i < lines; ++i) text += (k == 1 && i == 0) ? line + "\n" : "text\n";
  }
  return text + "@end\n";
}

int run_tool(const std::string& dir, const std::string& source) {
  write_file(dir + "/in.txt", source);
  const std::string command = "'" + kTool + "' '" + dir + "/in.txt' '" + dir + "/OUT.HLP' 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HelpFileToolTest, TakesLinesUpTo78BytesAndRefusesLongerOnesAndWrongSpans) {
  const std::string dir = make_scratch_dir();
  std::string full_width_39;
  // In UTF-8 these are 117 bytes, so the limit has to be counted after conversion.
  for (int i = 0; i < 39; ++i) full_width_39 += "あ";
  ASSERT_EQ(run_tool(dir, source_with(full_width_39)), 0);  // 78 bytes of Shift-JIS
  const std::string out = read_file(dir + "/OUT.HLP");
  ASSERT_EQ(out.size(), 123u * kHelpRecordBytes);
  EXPECT_EQ(sjis_to_utf8(record(out, 2)), full_width_39);
  EXPECT_EQ(record(out, 1), "HEAD" + std::string(74, ' '));

  const struct {
    std::string source;
    const char* why;
  } refused[] = {
      {source_with(full_width_39 + "a"), "79 bytes"},
      {source_with("text", 1), "section 7 one line short"},
      {source_with("text", -1), "section 7 one line long"},
      {source_with("tab\there"), "control character"},
      {source_with("\xE2\x82\xA9"), "no Shift-JIS form (won sign)"},
      {source_with("text").replace(source_with("text").find("@section 3"), 10, "@section 4"), "order"},
  };
  for (const auto& r : refused) {
    // The accepted run left an output file here; without removing it, the check below could not
    // show that a refused run writes none.
    std::remove((dir + "/OUT.HLP").c_str());
    EXPECT_NE(run_tool(dir, r.source), 0) << r.why;
    EXPECT_EQ(read_file(dir + "/OUT.HLP"), "<missing>") << r.why;
  }
}

}  // namespace
