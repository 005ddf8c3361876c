// A printer target that is a file (appended to) or a character device such as /dev/usb/lp0.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/fd_io.h"
#include "host/printer_line.h"

namespace machine {

namespace {

class FilePrinterLine final : public PrinterLine {
 public:
  explicit FilePrinterLine(std::string path) : path_(std::move(path)) {}

  bool deliver(PrinterJobKind, const std::string& bytes, std::string&, std::string& error) override {
    // A device path is never created: a printer that is not plugged in must not turn into a
    // plain file under /dev.
    struct stat st {};
    const bool is_device =
        path_.rfind("/dev/", 0) == 0 || (::stat(path_.c_str(), &st) == 0 && S_ISCHR(st.st_mode));
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | (is_device ? 0 : O_CREAT | O_APPEND);
    const int fd = ::open(path_.c_str(), flags, 0666);
    if (fd < 0) {
      error = errno_message("printer port: cannot open", path_);
      return false;
    }
    bool ok = write_all(fd, bytes.data(), bytes.size());
    if (!ok) error = errno_message("printer port: cannot write", path_) + " (the job is incomplete)";
    if (::close(fd) != 0 && ok) {
      error = errno_message("printer port: cannot write", path_) + " (the job is incomplete)";
      ok = false;
    }
    return ok;
  }

 private:
  std::string path_;
};

}  // namespace

std::unique_ptr<PrinterLine> make_file_printer_line(const std::string& path) {
  return std::make_unique<FilePrinterLine>(path);
}

}  // namespace machine
