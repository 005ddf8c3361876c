// The printer port end to end: the bytes of a line, the jobs the host gets, and failures that
// the person at the machine hears and sees while the program goes on.
#include "device/printer_port.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "device/print_line.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "host/printer_line.h"
#include "support/directory_listing.h"
#include "support/edition_scope.h"
#include "support/fresh_run.h"
#include "support/golden_files.h"
#include "support/layers.h"
#include "support/scenario.h"

namespace {

using namespace std::string_literals;

// 2 << 5 gives 0x40 and the visible bit adds 0x01. Text put in colour 6 holds 0xC1 instead, so a
// match shows that the message brought its own colour.
constexpr int kRed = 0x41;  // colour 2, visible
const std::string kKanjiIn = "\x1C\x42\x1B\x4B", kKanjiOut = "\x1B\x48\x1C\x41";

// Start and end mark the limits of one job for the host. The loop goes by the string's size, so a
// NUL inside a job is sent too, provided the caller built the string with the s suffix.
void send_job(printer_job_kind kind, const std::string& bytes) {
  printer_start_job(kind);
  for (char c : bytes) printer_send_byte(static_cast<uint8_t>(c));
  printer_end_job();
}

TEST(PrintLine, TrimsTheEndSendsNulAsBlankWrapsKanjiAndEndsWithCr) {
  // The s suffix keeps the NULs in the text; a plain literal would stop at the first. In the kanji
  // case 漢 (8ABFh in Shift-JIS) becomes 34h 41h between the two switch sequences, A follows in
  // single-byte mode, and the last blank is dropped before the CR.
  const struct {
    std::string text, bytes;
  } cases[] = {
      {"IN;" + std::string(47, ' '), "IN;\r"},
      {"PU;\0\0 \0 "s, "PU;\r"},
      {"A\0B  "s, "A B\r"},
      {std::string(50, ' '), "\r"},
      {"", "\r"},
      {to_sjis("漢A "), kKanjiIn + "\x34\x41" + kKanjiOut + "A\r"},
      {to_sjis("ｺﾙﾄﾏﾝ"), to_sjis("ｺﾙﾄﾏﾝ") + "\r"},  // half-width katakana are single bytes
  };
  for (const auto& c : cases) {
    // printer_output grows with each line printed, so a new run per case keeps the earlier bytes
    // out of the comparison.
    FreshRun run;
    print_line(c.text);
    EXPECT_EQ(run.machine.printer_output, c.bytes) << c.text;
  }
}

// Unlike print_line, write_text keeps the blank at the end of the text; the line end 1 adds the
// CR.
TEST(PrintLine, WriteTextToThePrinterWrapsKanjiTheSameWay) {
  FreshRun run;
  set_output_device(kTextToPrinter);
  write_text(to_sjis("漢 "), 1);
  EXPECT_EQ(run.machine.printer_output, kKanjiIn + "\x34\x41" + kKanjiOut + " \r");
}

class PrinterJobs : public ::testing::Test {
 protected:
  FreshRun run;
  std::string dir = scenario_temp_dir();
};

TEST_F(PrinterJobs, AFileTargetGetsEveryJobAppended) {
  const std::string path = dir + "/printer.out";
  // The temporary stream is closed at the end of this statement, so OLD is on disk before the
  // printer line writes.
  std::ofstream(path) << "OLD";
  run.machine.printer.set_line(host::make_printer_line(path));
  send_job(printer_job_kind::plot, "IN;\rSP     0;\r");
  send_job(printer_job_kind::hard_copy, "\x1B\x40\0\xFF"s);
  EXPECT_EQ(read_bytes(path), "OLDIN;\rSP     0;\r\x1B\x40\0\xFF"s);
  // The machine's own record holds the sent bytes whatever the target is, and so lacks the OLD
  // that was in the file.
  EXPECT_EQ(run.machine.printer_output, "IN;\rSP     0;\r\x1B\x40\0\xFF"s);
  EXPECT_TRUE(run.host.tones().empty());
  EXPECT_TRUE(run.host.notices().empty());
}

// Plot, hard copy, plot: the two kinds alternate so that a sort led by the suffix would put the
// jobs out of order. The first and third share a suffix, so their time stamps must differ or they
// would have one name.
TEST_F(PrinterJobs, WithoutATargetEveryJobIsANewFileWhoseNamesSortByTime) {
  run.machine.printer.set_line(host::make_job_files_line(dir, "mtfsimul"));
  const struct {
    printer_job_kind kind;
    std::string bytes, suffix, notice;
  } jobs[] = {
      {printer_job_kind::plot, "IN;\r", ".hpgl", "plot saved as "},
      {printer_job_kind::hard_copy, "\x1B\x40", ".prn", "hard copy saved as "},
      {printer_job_kind::plot, "PU;\r", ".hpgl", "plot saved as "},
  };
  for (const auto& j : jobs) send_job(j.kind, j.bytes);
  printer_start_job(printer_job_kind::plot);
  printer_end_job();  // a job without bytes leaves no file

  const std::vector<std::string> names = visible_files_in(dir);
  // These two asserts stop the test before the loop indexes names and notices, and they also show
  // that the empty job added neither a file nor a notice.
  ASSERT_EQ(names.size(), 3u);
  ASSERT_EQ(run.host.notices().size(), 3u);
  // Date, time and milliseconds have a fixed number of digits, which is what makes the order of
  // the names as text equal to their order in time.
  const std::regex pattern(R"(mtfsimul-\d{8}T\d{6}\.\d{3}Z\.(hpgl|prn))");
  for (size_t i = 0; i < 3; ++i) {
    // Sorted by name they come in the order they were made.
    EXPECT_TRUE(std::regex_match(names[i], pattern)) << names[i];
    EXPECT_TRUE(names[i].ends_with(jobs[i].suffix)) << names[i];
    EXPECT_EQ(read_bytes(dir + "/" + names[i]), jobs[i].bytes) << names[i];
    EXPECT_EQ(run.host.notices()[i], jobs[i].notice + dir + "/" + names[i]);
  }
  EXPECT_TRUE(run.host.tones().empty());
}

TEST_F(PrinterJobs, ACommandTargetRunsOncePerJobWithTheJobOnItsInput) {
  const std::string out = dir + "/spooled";
  // The leading bar makes the rest a shell command. cat copies its input until the end of the job
  // and echo then adds END, so one END per job shows one run per job.
  run.machine.printer.set_line(host::make_printer_line("|cat >> '" + out + "'; echo END >> '" + out + "'"));
  send_job(printer_job_kind::plot, "IN;\r");
  send_job(printer_job_kind::hard_copy, "\x1B\x40");
  // The literal is split after \x40 because a hex escape takes in every hex digit that follows,
  // and the E of END is one.
  EXPECT_EQ(read_bytes(out),
            "IN;\rEND\n\x1B\x40"
            "END\n");
  EXPECT_TRUE(run.host.tones().empty());
}

TEST_F(PrinterJobs, ALostJobIsReportedOnTheMessageRowWithTheToneOncePerJobAndTheProgramGoesOn) {
  // head leaves with status 0, so its exit status cannot reveal the loss. Only a job too big for
  // the pipe's buffer makes the write itself fail.
  const std::string big(1 << 20, 'x');  // far more than a pipe holds
  const struct {
    std::string target, job, reason;
  } cases[] = {
      {dir, "IN;\r", "cannot open '" + dir + "': Is a directory"},
      {dir + "/no/such/dir", "IN;\r", "cannot open '" + dir + "/no/such/dir': No such file or directory"},
      {"/dev/full", "IN;\r", "cannot write '/dev/full': No space left on device"},
      {"/dev/mtfsimul-no-such-printer", "IN;\r", "No such file or directory"},
      {"|exit 3", "IN;\r", "'exit 3' ended"},  // before or after taking the four bytes
      {"|head -c 1 >/dev/null", big, "'head -c 1 >/dev/null' ended before taking the whole job (status 0)"},
  };
  for (const auto& c : cases) {
    // The counts of tones and notices below start from zero for each target; the fixture's run is
    // not looked at here.
    FreshRun fresh;
    fresh.machine.printer.set_line(host::make_printer_line(c.target));
    // This text covers 14 cells in colour 6. The message has eight full-width characters, 16
    // cells, and two blanks, so it must overwrite the text and recolour 18 cells.
    put_text(20, 1, to_sjis("プロッタ出力中"), 6, 0);
    send_job(printer_job_kind::plot, c.job);
    EXPECT_EQ(cells(fresh.machine, 20, 1, 18), "プリンタ出力不能  ") << c.target;
    for (int col = 1; col <= 18; ++col) EXPECT_EQ(cell_attr(fresh.machine, 20, col), kRed) << c.target;
    EXPECT_EQ(fresh.host.tones(), std::vector<int>{1500}) << c.target;
    ASSERT_EQ(fresh.host.notices().size(), 1u) << c.target;
    EXPECT_NE(fresh.host.notices()[0].find(c.reason), std::string::npos) << fresh.host.notices()[0];
    // The next job is tried again and reported again.
    send_job(printer_job_kind::hard_copy, c.job);
    // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
    // in the braces.
    EXPECT_EQ(fresh.host.tones(), (std::vector<int>{1500, 1500})) << c.target;
  }
  EXPECT_NE(access("/dev/mtfsimul-no-such-printer", F_OK), 0);  // a missing device is not created
}

TEST_F(PrinterJobs, AJobFileOnAFullDiskIsReportedAndNotLeftBehindHalfWritten) {
  const std::string disk = dir + "/small";
  ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
  // Mounting needs privileges that a test run may lack, hence the skip. The 64 KiB job cannot fit
  // into the 16 KiB file system.
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here";
  run.machine.printer.set_line(host::make_job_files_line(disk, "mtfsimul"));
  send_job(printer_job_kind::plot, std::string(64 * 1024, 'x'));
  // The listing has to come before umount, which would uncover the empty directory below and hide
  // a leftover file. The checks come after it, so that a failed assert cannot leave the disk
  // mounted.
  const std::vector<std::string> left = visible_files_in(disk);
  umount(disk.c_str());
  EXPECT_TRUE(left.empty()) << left.front();
  EXPECT_EQ(cells(run.machine, 20, 1, 16), "プリンタ出力不能");
  EXPECT_EQ(run.host.tones(), std::vector<int>{1500});
  ASSERT_EQ(run.host.notices().size(), 1u);
  EXPECT_NE(run.host.notices()[0].find("No space left on device (the job was not saved)"), std::string::npos)
      << run.host.notices()[0];
}

TEST_F(PrinterJobs, ALostJobIsReportedInEnglishInTheCellsOfTheJapaneseMessage) {
  EditionScope english(text::edition::english);
  run.machine.printer.set_line(host::make_printer_line(dir));  // a directory: cannot be opened
  // x stands in column 18 and yz in 19 and 20. The 15 letters of the English message are padded
  // with three blanks to 18 cells, so x goes and yz stays.
  put_text(20, 1, "Plotting...      xyz", 6, 0);
  send_job(printer_job_kind::plot, "IN;\r");
  // The 18 cells the Japanese message covers, the rest of the row as it was.
  EXPECT_EQ(cells(run.machine, 20, 1, 20), "Printing failed   yz");
  EXPECT_EQ(run.host.tones(), (std::vector<int>{1500}));
}

}  // namespace
