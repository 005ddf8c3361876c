// The platform options: what each command line means for the machine under the program.
#include "frontend/platform_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::FlowControl;

int parse(std::vector<const char*> args, platform::PlatformOptions& o) {
  args.insert(args.begin(), "mtfsimul");
  return platform::parse_platform_options(static_cast<int>(args.size()), args.data(), "mtfsimul", o);
}

TEST(PlatformOptions, AcceptedCommandLines) {
  platform::PlatformOptions o;
  ASSERT_EQ(parse({"--headless", "-", "--trace", "t.txt", "--scale", "3", "--printer",
                   "|lp -d plotter -o raw", "--serial1", "/dev/ttyUSB0", "--serial3", "/dev/pts/7",
                   "--flow-control", "xonxoff", "--machine-family", "8mhz", "--settings", "my.DEF"},
                  o),
            platform::kGoOn);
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

  platform::PlatformOptions defaults;
  ASSERT_EQ(parse({}, defaults), platform::kGoOn);
  EXPECT_FALSE(defaults.headless);
  EXPECT_EQ(defaults.scale, 0);  // the largest that fits the display
  EXPECT_EQ(defaults.settings, "");
  EXPECT_FALSE(defaults.printer_given);
  EXPECT_EQ(defaults.serial, (std::array<std::string, 3>{}));
  EXPECT_EQ(defaults.flow_control, FlowControl::rts_cts);
  EXPECT_FALSE(defaults.eight_mhz_family);

  for (auto [word, flow] :
       {std::pair{"rtscts", FlowControl::rts_cts}, std::pair{"none", FlowControl::none}}) {
    platform::PlatformOptions f;
    ASSERT_EQ(parse({"--flow-control", word}, f), platform::kGoOn);
    EXPECT_EQ(f.flow_control, flow);
  }
}

TEST(PlatformOptions, RefusedCommandLinesEndWithStatusTwoAndHelpWithZero) {
  const struct {
    std::vector<const char*> args;
    int status;
  } cases[] = {
      {{"--help"}, platform::kStatusHelpShown},
      {{"--scale", "2", "-h"}, platform::kStatusHelpShown},
      {{"--scale", "9"}, platform::kStatusBadOption},
      {{"--scale"}, platform::kStatusBadOption},
      {{"--trace", "t.txt"}, platform::kStatusBadOption},  // a trace needs a headless run
      {{"--headless", "-", "--trace", ""}, platform::kStatusBadOption},
      {{"--headless", "-", "--trace", "/"}, platform::kStatusBadOption},  // a directory
      {{"--headless", "-", "--trace", "/no-such-directory/t.txt"}, platform::kStatusBadOption},
      {{"--printer"}, platform::kStatusBadOption},
      {{"--printer", ""}, platform::kStatusBadOption},
      {{"--printer", "|"}, platform::kStatusBadOption},
      {{"--printer", "/no-such-directory/out.prn"}, platform::kStatusBadOption},
      {{"--printer", "/etc/passwd/out.prn"}, platform::kStatusBadOption},  // not a directory
      {{"--serial4", "/dev/ttyS0"}, platform::kStatusBadOption},
      {{"--serial2"}, platform::kStatusBadOption},
      {{"--flow-control", "rts"}, platform::kStatusBadOption},
      {{"--machine-family", "16mhz"}, platform::kStatusBadOption},
      {{"--settings"}, platform::kStatusBadOption},
      {{"--settings", ""}, platform::kStatusBadOption},
      {{"--frobnicate"}, platform::kStatusBadOption},
  };
  for (const auto& c : cases) {
    platform::PlatformOptions o;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = parse(c.args, o);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status) << c.args[0];
    if (status == platform::kStatusHelpShown) {
      EXPECT_EQ(out, platform::platform_usage("mtfsimul"));
    } else {
      EXPECT_TRUE(err.starts_with("mtfsimul: ")) << err;
      EXPECT_EQ(err.find('\n'), err.size() - 1) << err;  // one line
    }
  }
}

TEST(PlatformOptions, APrinterFileInAMissingDirectoryIsRefusedAtStartUp) {
  const struct {
    const char* target;
    std::string error;  // "" when accepted
  } cases[] = {
      {"/no-such-directory/out.prn",
       "mtfsimul: --printer '/no-such-directory/out.prn': there is no directory '/no-such-directory'\n"},
      {"no-such-directory/sub/out.prn",
       "mtfsimul: --printer 'no-such-directory/sub/out.prn': there is no directory "
       "'no-such-directory/sub'\n"},
      {"out.prn", ""},                     // the working directory
      {"/tmp/out.prn", ""},                // need not exist yet
      {"/dev/usb/lp9", ""},                // a printer may be plugged in later
      {"|cat >/no-such-directory/x", ""},  // a command is the command's business
  };
  for (const auto& c : cases) {
    platform::PlatformOptions o;
    testing::internal::CaptureStderr();
    const int status = parse({"--printer", c.target}, o);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.error.empty() ? platform::kGoOn : platform::kStatusBadOption) << c.target;
    EXPECT_EQ(err, c.error) << c.target;
  }
}

TEST(PlatformOptions, UsageNamesEveryOption) {
  const std::string usage = platform::platform_usage("optiwav");
  for (const char* option :
       {"--scale", "--headless", "--trace", "--printer", "--serial1", "--serial2", "--serial3",
        "--flow-control", "--machine-family", "--help", "optiwav-TIME.hpgl"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(PlatformOptions, ApplyingSetsTheMachinesPortsAndFamilyBit) {
  machine::Machine m;
  m.bios_work_0501 = 0x25;
  platform::PlatformOptions o;
  ASSERT_EQ(parse({"--serial2", "/dev/ttyUSB1", "--flow-control", "none", "--machine-family", "8mhz"}, o),
            platform::kGoOn);
  platform::apply_platform_options(o, "mtfsimul", m);
  EXPECT_EQ(m.bios_work_0501, 0xA5);
  EXPECT_EQ(m.serial_setup.devices, (std::array<std::string, 3>{"", "/dev/ttyUSB1", ""}));
  EXPECT_EQ(m.serial_setup.flow_control, FlowControl::none);
  EXPECT_TRUE(m.printer.has_line());

  platform::PlatformOptions plain;
  platform::apply_platform_options(plain, "mtfsimul", m);
  EXPECT_EQ(m.bios_work_0501, 0x25);
}

// --lang: the edition of the screens, Japanese unless told.
TEST(PlatformOptions, LangChoosesTheEditionOfTheScreens) {
  platform::PlatformOptions defaults;
  ASSERT_EQ(parse({}, defaults), platform::kGoOn);
  EXPECT_EQ(defaults.language, text::edition::japanese);
  for (auto [word, edition] :
       {std::pair{"en", text::edition::english}, std::pair{"ja", text::edition::japanese}}) {
    platform::PlatformOptions o;
    ASSERT_EQ(parse({"--headless", "-", "--lang", word}, o), platform::kGoOn) << word;
    EXPECT_EQ(o.language, edition) << word;
  }
  for (std::vector<const char*> args : std::vector<std::vector<const char*>>{
           {"--lang"}, {"--lang", ""}, {"--lang", "EN"}, {"--lang", "english"}, {"--lang", "de"}}) {
    platform::PlatformOptions o;
    testing::internal::CaptureStderr();
    EXPECT_EQ(parse(args, o), platform::kStatusBadOption) << args.size();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(err.starts_with("mtfsimul: ")) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  }
  EXPECT_NE(platform::platform_usage("mtfsimul").find("--lang ja|en"), std::string::npos);
}

}  // namespace
