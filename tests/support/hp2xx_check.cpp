#include "support/hp2xx_check.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/golden_files.h"

namespace fs = std::filesystem;

bool hp2xx_installed() {
  return std::system("command -v hp2xx >/dev/null 2>&1") == 0;
}

bool hp2xx_reads_every_command(const std::string& stream, std::string& report) {
  static int run = 0;
  const fs::path dir =
      fs::temp_directory_path() / ("mtf_hp2xx_" + std::to_string(::getpid()) + "_" + std::to_string(++run));
  fs::create_directories(dir);
  const fs::path plot = dir / "plot.hpgl", log = dir / "hp2xx.log", png = dir / "plot.png";
  bool ok = write_bytes(plot.string(), stream);
  const std::string command = "hp2xx -m png -l '" + log.string() + "' -f '" + png.string() + "' '" +
                              plot.string() + "' </dev/null >/dev/null 2>&1";
  if (!ok || std::system(command.c_str()) != 0) {
    report = "hp2xx did not run";
    ok = false;
  } else {
    report = read_bytes(log.string());
    size_t lines = 0;
    for (char c : stream) lines += c == '\r';
    ok = report.find("HPGL commands read: " + std::to_string(lines + 3) + "\n") != std::string::npos &&
         report.find("HPGL command(s) ignored: 0\n") != std::string::npos &&
         report.find("Unexpected event(s):  0\n") != std::string::npos && fs::file_size(png) > 1000;
  }
  fs::remove_all(dir);
  return ok;
}
