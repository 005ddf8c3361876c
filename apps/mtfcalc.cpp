// mtfcalc: the numbers behind the three graphs, and Coltman's conversion, the model fit and the
// error sweep on measured or chosen data, as CSV on standard output, computed by the same code
// the screens use. `mtfcalc --help` and `mtfcalc COMMAND --help` give the usage
// (src/mtfcalc/mtfcalc_options.cpp holds the texts).
//
// Exit status: 0; 2 after a one-line message on standard error naming a bad argument or input
// file; 3 when fit cannot fit the data; 4 when standard output lost bytes (a full disk,
// /dev/full, a file size limit), after a line saying so.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "mtfcalc/mtfcalc_command.h"
#include "text/build_version.h"

namespace {

// Standard output through a buffer that keeps the reason of the first write that failed: from
// then on nothing more is written, and main reports the loss instead of success.
class standard_output_buffer final : public std::streambuf {
 public:
  standard_output_buffer() { setp(buffer_, buffer_ + sizeof buffer_); }
  // errno of the first failed write, 0 while none failed.
  [[nodiscard]] int failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override {
    if (!write_held()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return write_held() ? 0 : -1; }

 private:
  [[nodiscard]] bool write_held() {
    if (failure_ != 0) return false;
    const char* next = pbase();
    while (next < pptr()) {
      const ssize_t n = ::write(STDOUT_FILENO, next, static_cast<size_t>(pptr() - next));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failure_ = n < 0 ? errno : EIO;
        return false;
      }
      next += n;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return true;
  }

  char buffer_[1 << 16];
  int failure_ = 0;
};

// mtfcalc --version: the version of this build on standard output, status 0.
[[nodiscard]] bool version_asked(const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() != 1 || args[0] != "--version") return false;
  out << text::version_line("mtfcalc");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // Beyond a file size limit a write fails with EFBIG and is reported, instead of ending the run.
  ::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  standard_output_buffer buffer;
  std::ostream out(&buffer);
  const int status =
      version_asked(args, out) ? mtfcalc::kDone : mtfcalc::mtfcalc_command(args, out, std::cerr);
  out.flush();
  int lost = buffer.failure();
  // The last of the bytes may still fail where they are kept (a network file system).
  if (lost == 0 && ::close(STDOUT_FILENO) != 0 && errno != EINTR && errno != EBADF) lost = errno;
  if (lost != 0) {
    std::cerr << "mtfcalc: cannot write standard output: " << std::strerror(lost) << '\n';
    return mtfcalc::kOutputNotWritten;
  }
  return status;
}
