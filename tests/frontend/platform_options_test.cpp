// The platform options: what each command line means for the machine under the program, and the
// one line that refuses a bad one.
#include "frontend/platform_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"

namespace {

using host::FlowControl;
using Outcome = platform::PlatformCommandLine::Outcome;

platform::PlatformCommandLine parse(std::vector<const char*> args) {
  args.insert(args.begin(), "mtfsimul");
  return platform::parse_platform_options(static_cast<int>(args.size()), args.data());
}

TEST(PlatformOptions, AcceptedCommandLines) {
  const platform::PlatformCommandLine c = parse({"--headless",       "-",
                                                 "--trace",          "t.txt",
                                                 "--scale",          "3",
                                                 "--printer",        "|lp -d plotter -o raw",
                                                 "--serial1",        "/dev/ttyUSB0",
                                                 "--serial3",        "/dev/pts/7",
                                                 "--flow-control",   "xonxoff",
                                                 "--machine-family", "8mhz",
                                                 "--settings",       "my.DEF",
                                                 "--lang",           "en"});
  ASSERT_EQ(c.outcome, Outcome::kRun) << c.refusal;
  const platform::PlatformOptions& o = c.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, "-");
  EXPECT_EQ(o.trace, "t.txt");
  EXPECT_EQ(o.scale, 3);
  EXPECT_TRUE(o.printer_given);
  EXPECT_EQ(o.printer, "|lp -d plotter -o raw");
  EXPECT_EQ(o.serial, (std::array<std::string, 3>{"/dev/ttyUSB0", "", "/dev/pts/7"}));
  EXPECT_EQ(o.flow_control, FlowControl::xon_xoff);
  EXPECT_TRUE(o.eight_mhz_family);
  EXPECT_EQ(o.settings, "my.DEF");
  EXPECT_EQ(o.language, text::edition::english);
  EXPECT_EQ(c.refusal, "");

  const platform::PlatformCommandLine plain = parse({});
  ASSERT_EQ(plain.outcome, Outcome::kRun);
  const platform::PlatformOptions& defaults = plain.options;
  EXPECT_FALSE(defaults.headless);
  EXPECT_EQ(defaults.scale, 0);  // the largest that fits the display
  EXPECT_EQ(defaults.settings, "");
  EXPECT_FALSE(defaults.printer_given);
  EXPECT_EQ(defaults.serial, (std::array<std::string, 3>{}));
  EXPECT_EQ(defaults.flow_control, FlowControl::rts_cts);
  EXPECT_FALSE(defaults.eight_mhz_family);
  EXPECT_FALSE(defaults.language);  // choose_edition decides
  EXPECT_FALSE(defaults.kept_language);

  for (auto [word, flow] :
       {std::pair{"rtscts", FlowControl::rts_cts}, std::pair{"none", FlowControl::none}}) {
    const platform::PlatformCommandLine f = parse({"--flow-control", word});
    ASSERT_EQ(f.outcome, Outcome::kRun) << word;
    EXPECT_EQ(f.options.flow_control, flow);
  }
  // A later value wins; the trace may come before --headless; a settings name is the user's.
  const platform::PlatformCommandLine again =
      parse({"--trace", "t.txt", "--scale", "2", "--scale", "8", "--lang", "en", "--lang", "ja", "--headless",
             "s.txt", "--settings", "a\nb", "--machine-family", "8mhz", "--machine-family", "10mhz"});
  ASSERT_EQ(again.outcome, Outcome::kRun) << again.refusal;
  EXPECT_EQ(again.options.scale, 8);
  EXPECT_EQ(again.options.language, text::edition::japanese);
  EXPECT_EQ(again.options.script, "s.txt");
  EXPECT_EQ(again.options.settings, "a\nb");
  EXPECT_FALSE(again.options.eight_mhz_family);
}

struct RefusedCase {
  std::vector<const char*> args;
  std::string refusal;  // exactly, without the program's name
};

class RefusedCommandLine : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCommandLine, IsOneLineQuotingTheInput) {
  const RefusedCase& c = GetParam();
  const platform::PlatformCommandLine result = parse(c.args);
  EXPECT_EQ(result.outcome, Outcome::kRefused);
  EXPECT_EQ(result.refusal, c.refusal);
}

const std::string kLong(100, 'x');

INSTANTIATE_TEST_SUITE_P(
    Options, RefusedCommandLine,
    testing::Values(
        RefusedCase{{"--scale", "9"}, "--scale needs an integer from 1 to 8, not '9'"},
        RefusedCase{{"--scale", "9\nFAKE LINE"},
                    "--scale needs an integer from 1 to 8, not '9\\x0AFAKE LINE'"},
        RefusedCase{{"--scale", "0"}, "--scale needs an integer from 1 to 8, not '0'"},
        RefusedCase{{"--scale", "3x"}, "--scale needs an integer from 1 to 8, not '3x'"},
        RefusedCase{{"--scale", ""}, "--scale needs an integer from 1 to 8, not ''"},
        RefusedCase{{"--scale", "2", "--scale", "-1"}, "--scale needs an integer from 1 to 8, not '-1'"},
        RefusedCase{{"--scale"}, "option --scale needs a number"},
        RefusedCase{{"--headless"}, "option --headless needs a script path or -"},
        RefusedCase{{"--trace", "t.txt"}, "--trace needs --headless"},
        RefusedCase{{"--headless", "-", "--trace"}, "option --trace needs a file name"},
        RefusedCase{{"--headless", "-", "--trace", ""}, "--trace needs a file name it can write, not ''"},
        RefusedCase{{"--headless", "-", "--trace", "/"}, "--trace needs a file name it can write, not '/'"},
        RefusedCase{{"--headless", "-", "--trace", "/no-such-directory/t\x1b[2J.txt"},
                    "--trace needs a file name it can write, not '/no-such-directory/t\\x1B[2J.txt'"},
        RefusedCase{{"--printer"}, "option --printer needs a file, a device or |COMMAND"},
        RefusedCase{{"--printer", ""}, "--printer needs a file, a device or |COMMAND"},
        RefusedCase{{"--printer", "|"}, "--printer needs a file, a device or |COMMAND"},
        RefusedCase{{"--printer", "/no-such-directory/out.prn"},
                    "--printer '/no-such-directory/out.prn': there is no directory '/no-such-directory'"},
        RefusedCase{
            {"--printer", "no-such-directory/sub/out.prn"},
            "--printer 'no-such-directory/sub/out.prn': there is no directory 'no-such-directory/sub'"},
        RefusedCase{{"--printer", "/etc/passwd/out.prn"},  // not a directory
                    "--printer '/etc/passwd/out.prn': there is no directory '/etc/passwd'"},
        RefusedCase{{"--printer", "/no\nsuch/out.prn"},
                    "--printer '/no\\x0Asuch/out.prn': there is no directory '/no\\x0Asuch'"},
        RefusedCase{{"--serial2"}, "option --serial2 needs a device"},
        RefusedCase{{"--serial3", ""}, "--serial3 needs a device"},
        RefusedCase{{"--serial4", "/dev/ttyS0"}, "unknown option '--serial4' (try --help)"},
        RefusedCase{{"--flow-control", "rts"}, "--flow-control takes rtscts, xonxoff or none, not 'rts'"},
        RefusedCase{{"--flow-control", "none\r"},
                    "--flow-control takes rtscts, xonxoff or none, not 'none\\x0D'"},
        RefusedCase{{"--flow-control"}, "option --flow-control needs rtscts, xonxoff or none"},
        RefusedCase{{"--machine-family", "16mhz"}, "--machine-family takes 10mhz or 8mhz, not '16mhz'"},
        RefusedCase{{"--machine-family", "8MHZ\n"}, "--machine-family takes 10mhz or 8mhz, not '8MHZ\\x0A'"},
        RefusedCase{{"--machine-family"}, "option --machine-family needs 10mhz or 8mhz"},
        RefusedCase{{"--settings"}, "option --settings needs a file name"},
        RefusedCase{{"--settings", ""}, "--settings needs a file name"},
        RefusedCase{{"--lang"}, "option --lang needs ja or en"},
        RefusedCase{{"--lang", ""}, "--lang takes ja or en, not ''"},
        RefusedCase{{"--lang", "EN"}, "--lang takes ja or en, not 'EN'"},
        RefusedCase{{"--lang", "english"}, "--lang takes ja or en, not 'english'"},
        RefusedCase{{"--lang", kLong.c_str()},
                    "--lang takes ja or en, not '" + std::string(60, 'x') + "... (100 bytes)'"},
        RefusedCase{{"--keep-lang", "fr"}, "--keep-lang takes ja or en, not 'fr'"},
        RefusedCase{{"--keep-lang"}, "option --keep-lang needs ja or en"},
        RefusedCase{{"--frobnicate"}, "unknown option '--frobnicate' (try --help)"},
        RefusedCase{{"-"}, "unknown option '-' (try --help)"},
        RefusedCase{{"--scale=2"}, "unknown option '--scale=2' (try --help)"},
        RefusedCase{{"--he\x7flp"}, "unknown option '--he\\x7Flp' (try --help)"},
        RefusedCase{{"--scale", "9", "--help"}, "--scale needs an integer from 1 to 8, not '9'"}),
    case_names<RefusedCase>([](const RefusedCase& c) {
      std::string label;
      for (const char* a : c.args) label += std::string(a) + " ";
      return label;
    }));

// --help and --version end the reading where they stand; the caller prints them.
TEST(PlatformOptions, HelpAndVersionAreResultsNotOutput) {
  const struct {
    std::vector<const char*> args;
    Outcome outcome;
  } cases[] = {
      {{"--help"}, Outcome::kHelp},
      {{"-h"}, Outcome::kHelp},
      {{"--scale", "2", "-h"}, Outcome::kHelp},
      {{"--help", "--scale", "9"}, Outcome::kHelp},
      {{"--version"}, Outcome::kVersion},
      {{"--version", "--help"}, Outcome::kVersion},
      {{"--trace", "t.txt", "--version"}, Outcome::kVersion},  // before the trace is found to lack --headless
      {{"--headless", "--help"}, Outcome::kRun},               // the script is named --help
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const platform::PlatformCommandLine result = parse(c.args);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.args[0];
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.args[0];
    EXPECT_EQ(result.outcome, c.outcome) << c.args[0] << " " << result.refusal;
  }
}

TEST(PlatformOptions, UsageListsTheTableInColumns) {
  EXPECT_EQ(
      platform::platform_usage("optiwav"),
      "usage: optiwav [options]\n"
      "  (no options)          open the optiwav window\n"
      "  --scale N             window scale, 1 to 8 (default: the largest that fits the screen)\n"
      "  --headless SCRIPT     run without a window, keys from SCRIPT (a path, or - for standard input)\n"
      "  --trace FILE          headless: write the event trace (beep MS ..., exit STATUS) to FILE\n"
      "  --printer TARGET      the printer port: a file (bytes appended), a character device such as\n"
      "                        /dev/usb/lp0, or '|COMMAND' (a shell command that gets each job on its\n"
      "                        standard input); default: every job a new file in the working directory\n"
      "                        (optiwav-TIME.hpgl for a plot, .prn for a hard copy)\n"
      "  --serial1 DEVICE      the tty of RS-232C channel 1 (a serial port, USB-serial adapter, pty);\n"
      "  --serial2 DEVICE      channels 2 and 3 likewise; a channel without a device has nothing\n"
      "  --serial3 DEVICE      connected\n"
      "  --flow-control MODE   serial handshake: rtscts (default), xonxoff or none\n"
      "  --machine-family F    10mhz (default, the 5/10 MHz family) or 8mhz: the rate clock of channel 1\n"
      "  --settings FILE       keep the settings in FILE instead of MTFSIMUL.DEF beside the program\n"
      "                        (build tree) or in $XDG_CONFIG_HOME/mtfsimul (installed)\n"
      "  --lang ja|en          the screens and the description in Japanese (the original's) or in\n"
      "                        English; without it: $MTFSIMUL_LANG, else what --keep-lang kept, else ja\n"
      "  --keep-lang ja|en     the same, and kept for every later start (in\n"
      "                        $XDG_CONFIG_HOME/mtfsimul/language, ~/.config when unset)\n"
      "  --help                show this list\n"
      "  --version             show the version of this build\n");
}

// The edition: the command line first, then MTFSIMUL_LANG, then the kept choice, else Japanese.
TEST(PlatformOptions, EditionComesFromTheCommandLineThenTheVariableThenTheKeptChoice) {
  using text::edition;
  struct Case {
    std::vector<const char*> args;
    platform::EditionSources sources;
    edition expected;
    std::string notice;
  };
  const std::string passed_over = "MTFSIMUL_LANG is 'fr', neither ja nor en; it is passed over";
  const Case cases[] = {
      {{}, {}, edition::japanese, ""},
      {{}, {"en", ""}, edition::english, ""},
      {{}, {"", "en"}, edition::english, ""},
      {{}, {"ja", "en"}, edition::japanese, ""},  // the variable before the kept choice
      {{"--lang", "ja"}, {"en", "en"}, edition::japanese, ""},
      {{"--keep-lang", "en"}, {"ja", "ja"}, edition::english, ""},
      {{"--keep-lang", "en", "--lang", "ja"}, {}, edition::japanese, ""},  // this run ja, kept en
      {{}, {"fr", ""}, edition::japanese, passed_over},
      {{}, {"fr", "en"}, edition::english, passed_over},
      {{}, {"", "english"}, edition::japanese, ""},  // a damaged file is passed over silently
      {{"--lang", "en"}, {"fr", ""}, edition::english, ""},
  };
  for (const Case& c : cases) {
    const platform::PlatformCommandLine line = parse(c.args);
    ASSERT_EQ(line.outcome, Outcome::kRun) << line.refusal;
    const platform::EditionChoice choice = platform::choose_edition(line.options, c.sources);
    const std::string label =
        c.sources.environment + "/" + c.sources.kept + "/" + std::to_string(c.args.size());
    EXPECT_EQ(choice.edition, c.expected) << label;
    EXPECT_EQ(choice.notice, c.notice) << label;
  }
}

TEST(PlatformOptions, ApplyingSetsTheMachinesPortsAndFamilyBit) {
  machine::Machine m;
  m.bios_work_0501 = 0x25;
  const platform::PlatformCommandLine c =
      parse({"--serial2", "/dev/ttyUSB1", "--flow-control", "none", "--machine-family", "8mhz"});
  ASSERT_EQ(c.outcome, Outcome::kRun);
  platform::apply_platform_options(c.options, "mtfsimul", m);
  EXPECT_EQ(m.bios_work_0501, 0xA5);
  EXPECT_EQ(m.serial_setup.devices, (std::array<std::string, 3>{"", "/dev/ttyUSB1", ""}));
  EXPECT_EQ(m.serial_setup.flow_control, FlowControl::none);
  EXPECT_TRUE(m.printer.has_line());

  platform::PlatformOptions plain;
  platform::apply_platform_options(plain, "mtfsimul", m);
  EXPECT_EQ(m.bios_work_0501, 0x25);
}

}  // namespace
