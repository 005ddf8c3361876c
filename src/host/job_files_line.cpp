// The printer port without a target of the user's: every job a new file in one directory.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "host/fd_io.h"
#include "host/printer_line.h"

namespace machine {

namespace {

// prefix-YYYYMMDDTHHMMSS.mmmZ: UTC, so that the names sort by time whatever the clock's zone.
std::string job_file_name(const std::string& prefix, int64_t ms, PrinterJobKind kind) {
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm t{};
  gmtime_r(&seconds, &t);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02d.%03dZ", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(ms % 1000));
  return prefix + "-" + stamp + (kind == PrinterJobKind::plot ? ".hpgl" : ".prn");
}

class JobFilesLine final : public PrinterLine {
 public:
  JobFilesLine(std::string directory, std::string prefix)
      : directory_(std::move(directory)), prefix_(std::move(prefix)) {}

  bool deliver(PrinterJobKind kind, const std::string& bytes, std::string& saved_as,
               std::string& error) override {
    using namespace std::chrono;
    int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Two jobs in one millisecond, or a name already taken: the name moves on by a millisecond,
    // which keeps the names in the order the jobs were made.
    if (ms <= last_ms_) ms = last_ms_ + 1;
    std::string path;
    int fd = -1;
    for (int attempt = 0; attempt < 1000 && fd < 0; ++attempt, ++ms) {
      path = directory_ + "/" + job_file_name(prefix_, ms, kind);
      fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 && errno != EEXIST) break;
      last_ms_ = ms;
    }
    if (fd < 0) {
      error = errno_message("printer port: cannot create", path);
      return false;
    }
    bool ok = write_all(fd, bytes.data(), bytes.size());
    if (::close(fd) != 0) ok = false;
    if (!ok) {
      error = errno_message("printer port: cannot write", path) + " (the job was not saved)";
      ::unlink(path.c_str());  // an incomplete job file would pass for a whole one
      return false;
    }
    saved_as = path;
    return true;
  }

 private:
  std::string directory_, prefix_;
  int64_t last_ms_ = 0;
};

}  // namespace

std::unique_ptr<PrinterLine> make_job_files_line(const std::string& directory, const std::string& prefix) {
  return std::make_unique<JobFilesLine>(directory, prefix);
}

}  // namespace machine
