#include "host/stderr_lines.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace host {

namespace {

std::string& name_record() {
  // Set once by main before anything runs, and read by every line anyone writes, below every layer.
  static std::string name;
  return name;
}

}  // namespace

void set_program_name(const std::string& name) {
  name_record() = name;
}

const std::string& program_name() {
  return name_record();
}

void report_lines(const std::string& text) {
  const std::string prefix = name_record().empty() ? std::string() : name_record() + ": ";
  std::string out;
  size_t start = 0;
  do {
    const size_t end = text.find('\n', start);
    const size_t stop = end == std::string::npos ? text.size() : end;
    out += prefix;
    out.append(text, start, stop - start);
    out += '\n';
    start = end == std::string::npos ? std::string::npos : end + 1;
  } while (start != std::string::npos && start < text.size());
  // Whatever stdio holds for standard error goes first, so the lines keep their order.
  std::fflush(stderr);
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::write(STDERR_FILENO, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace host
