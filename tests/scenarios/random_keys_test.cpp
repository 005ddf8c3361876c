// The whole mtfsimul program under seeded random key scripts (keys, modifiers, mouse, typed
// ASCII and Japanese, screen dumps) with intact and damaged files beside it. Every run ends with
// status 0 or 3 and says nothing on standard error but where a used-up script left the program
// (so no sanitizer report in the sanitizer build), no text dump shows a NaN or an infinity, and
// a settings file the run wrote has eight CR LF lines that read back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frontend/headless/headless_runner.h"
#include "shell/settings_field.h"
#include "support/layers.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScriptsPerGroup = 8;
constexpr int kGroups = 16;
constexpr int kTokensPerScript = 160;
constexpr auto kRunLimit = std::chrono::seconds(240);

const std::string kIntactSettings =
    "    1\r\n 2.50\r\n    0\r\n    1\r\n 2400\r\n    8\r\n    1\r\n    0\r\n";

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void write_all(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Draws from a std::mt19937 directly (its sequence is fixed by the standard, unlike the
// distributions), so a seed gives the same script everywhere.
class Draw {
 public:
  explicit Draw(uint32_t seed) : engine_(seed) {}
  uint32_t below(uint32_t n) { return static_cast<uint32_t>(engine_() % n); }
  template <typename T, size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(N)];
  }

 private:
  std::mt19937 engine_;
};

const char* const kKeys[] = {"RETURN", "RETURN",   "RETURN", "ESC",  "ESC",  "UP", "DOWN", "DOWN",
                             "DOWN",   "LEFT",     "RIGHT",  "HOME", "TAB",  "BS", "DEL",  "INS",
                             "ROLLUP", "ROLLDOWN", "HELP",   "COPY", "STOP", "F1", "F5",   "F10"};
const char* const kMouse[] = {"MOUSE-LEFT", "MOUSE-RIGHT", "MOUSE-UP", "MOUSE-DOWN"};
const char* const kTexts[] = {"0.3",   "2",      "25",
                              "1E30",  "-1E30",  "99999",
                              "1E-30", "99E36",  "0",
                              "-0.5",  "1.5E+",  "12345678901234567890",
                              "ｺﾙﾄﾏﾝ", "あいう", "日本語テキスト",
                              "Ａ１"};
// Roads into the deeper screens from the main menu: settings and their record, each computation.
const char* const kRoads[] = {
    "DOWN DOWN DOWN DOWN RETURN DOWN DOWN DOWN RETURN",  // record the settings
    "DOWN DOWN DOWN DOWN RETURN DOWN RETURN HOME",       // the character size entry
    "DOWN DOWN RETURN",                                  // Coltman
    "HOME RETURN",                                       // the model
    "DOWN RETURN RETURN",                                // the square wave
};

std::string random_ascii(Draw& draw) {
  std::string text;
  for (uint32_t n = 1 + draw.below(8); n > 0; --n) {
    char c = static_cast<char>(' ' + draw.below(95));
    if (c == '"' || c == '\\') c = '.';
    text += c;
  }
  return text;
}

std::string random_script(uint32_t seed, const fs::path& dumps, int& dump_count) {
  Draw draw(seed);
  std::string script;
  for (int i = 0; i < kTokensPerScript; ++i) {
    const uint32_t kind = draw.below(100);
    if (kind < 50) {
      script += draw.pick(kKeys);
    } else if (kind < 58) {
      static const char* const kModifiers[] = {"SHIFT+", "CTRL+", "SHIFT+CTRL+"};
      script += std::string(draw.pick(kModifiers)) + draw.pick(kKeys);
    } else if (kind < 66) {
      script += draw.pick(kMouse);
    } else if (kind < 78) {
      script += std::string("\"") + draw.pick(kTexts) + "\"";
    } else if (kind < 84) {
      script += "\"" + random_ascii(draw) + "\"";
    } else if (kind < 94) {
      script += draw.pick(kRoads);
    } else {
      script += "\ntext \"" + (dumps / ("dump" + std::to_string(dump_count++) + ".txt")).string() + "\"\n";
    }
    script += ' ';
  }
  return script + "\ntext \"" + (dumps / ("dump" + std::to_string(dump_count++) + ".txt")).string() + "\"\n";
}

// What stands beside the program for a run.
enum class Beside {
  kIntact,
  kNoFiles,
  kDamagedSettings,
  kOutsizeSettings,
  kShortHelp,
  kFifoSettings,
  kEndlessSettings,
  kReadOnlySettings
};
constexpr int kBesideKinds = 8;

void prepare_files(const fs::path& dir, Beside beside, Draw& draw, const std::string& help) {
  const fs::path def = dir / "MTFSIMUL.DEF", hlp = dir / "MTFSIMUL.HLP";
  fs::remove(def);
  fs::remove(hlp);
  write_all(hlp, help);
  switch (beside) {
    case Beside::kIntact:
      write_all(def, kIntactSettings);
      break;
    case Beside::kNoFiles:
      fs::remove(hlp);
      break;
    case Beside::kDamagedSettings: {
      std::string bytes;
      for (uint32_t n = draw.below(80); n > 0; --n) bytes += static_cast<char>(draw.below(256));
      write_all(def, bytes);
      break;
    }
    case Beside::kOutsizeSettings:
      write_all(def, "    9\r\n99E36\r\n    7\r\n    1\r\n 2400\r\n    8\r\n    1\r\n    0\r\n");
      break;
    case Beside::kShortHelp:
      write_all(hlp, help.substr(0, draw.below(static_cast<uint32_t>(help.size()))));
      break;
    case Beside::kFifoSettings:
      ASSERT_EQ(mkfifo(def.c_str(), 0666), 0);
      break;
    case Beside::kEndlessSettings:
      fs::create_symlink("/dev/zero", def);
      break;
    case Beside::kReadOnlySettings:
      write_all(def, kIntactSettings);
      fs::permissions(def, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      break;
  }
}

struct RunResult {
  int status = -1;  // the exit status, or -1 when killed or stopped by a signal
  std::string stderr_text;
};

RunResult run_program(const fs::path& dir, const fs::path& script) {
  const fs::path err = dir / "stderr.txt";
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, 2) < 0) _exit(121);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    const std::string program = (dir / "mtfsimul").string();
    // Hard copies (COPY) go to one file, so that no job is announced on standard error.
    const std::string printer = (dir / "printer.out").string();
    // The settings beside the copy, wherever the platform would keep them otherwise.
    const std::string settings = (dir / "MTFSIMUL.DEF").string();
    execl(program.c_str(), program.c_str(), "--headless", script.c_str(), "--printer", printer.c_str(),
          "--settings", settings.c_str(), static_cast<char*>(nullptr));
    _exit(122);
  }
  RunResult result;
  const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      result.stderr_text = "killed after the time limit\n";
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  result.stderr_text = read_all(err);
  return result;
}

// Eight lines of five columns and CR LF, each readable by the settings reader.
bool readable_settings(const std::string& text) {
  if (text.size() != 8 * 7) return false;
  for (int line = 0; line < 8; ++line) {
    const std::string row = text.substr(static_cast<size_t>(line) * 7, 7);
    if (row.substr(5) != "\r\n") return false;
    int32_t integer = 0;
    float real = 0.0f;
    if (!(line == 1 ? read_real_field(row.substr(0, 5), real)
                    : read_integer_field(row.substr(0, 5), integer)))
      return false;
  }
  return true;
}

class RandomKeys : public ::testing::TestWithParam<int> {};

TEST_P(RandomKeys, EveryRunEndsCleanly) {
  const fs::path bin = MTF_BIN_DIR;
  const fs::path dir = fs::temp_directory_path() /
                       ("mtf_random_keys_" + std::to_string(getpid()) + "_" + std::to_string(GetParam()));
  fs::remove_all(dir);
  fs::create_directories(dir / "dumps");
  for (const char* file : {"mtfsimul", "font_rom.bin"}) fs::copy_file(bin / file, dir / file);
  const std::string help = read_all(bin / "MTFSIMUL.HLP");
  ASSERT_FALSE(help.empty());
  const std::regex not_a_number("(^|[^A-Za-z])(nan|inf|infinity)([^A-Za-z]|$)", std::regex::icase);

  for (int k = 0; k < kScriptsPerGroup; ++k) {
    const uint32_t seed = static_cast<uint32_t>(GetParam() * kScriptsPerGroup + k + 1);
    Draw draw(seed * 7919u);
    const auto beside = static_cast<Beside>(seed % kBesideKinds);
    prepare_files(dir, beside, draw, help);
    const std::string settings_before =
        fs::is_regular_file(dir / "MTFSIMUL.DEF") ? read_all(dir / "MTFSIMUL.DEF") : "";
    int dumps = 0;
    const fs::path script = dir / "script.txt";
    write_all(script, random_script(seed, dir / "dumps", dumps));

    const RunResult r = run_program(dir, script);
    const auto why = ::testing::Message() << "seed " << seed << ", files " << static_cast<int>(beside);
    EXPECT_TRUE(r.status == headless::kStatusProgramEnded || r.status == headless::kStatusScriptUsedUp)
        << why << ": status " << r.status << "\n"
        << r.stderr_text;
    // Nothing on standard error but, for a used-up script, the one line that says where it waited
    // (after the program's name, as every line there).
    const std::string said = r.stderr_text;
    if (r.status == headless::kStatusScriptUsedUp) {
      EXPECT_TRUE(said.starts_with("mtfsimul: script used up while the program waited") &&
                  said.find('\n') == said.size() - 1)
          << why << ":\n"
          << said;
    } else {
      EXPECT_EQ(said, "") << why;
    }
    for (int d = 0; d < dumps; ++d) {
      const fs::path dump = dir / "dumps" / ("dump" + std::to_string(d) + ".txt");
      if (!fs::exists(dump)) continue;  // after a confirmed exit no later dump is taken
      const std::string text = read_all(dump);
      EXPECT_FALSE(std::regex_search(text, not_a_number)) << why << ", " << dump << ":\n" << text;
      fs::remove(dump);
    }
    const fs::path def = dir / "MTFSIMUL.DEF";
    if (fs::is_regular_file(def) && !fs::is_symlink(def)) {
      const std::string settings_after = read_all(def);
      if (settings_after != settings_before) {
        EXPECT_TRUE(readable_settings(settings_after)) << why << ": " << settings_after;
      }
    }
    for (const auto& entry : fs::directory_iterator(dir)) {  // no temporary file left over
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(name.starts_with("MTFSIMUL.DEF.")) << why << ": " << name;
    }
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeys, ::testing::Range(0, kGroups));

}  // namespace
