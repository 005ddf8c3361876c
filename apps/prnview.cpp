// prnview: the pages of a file of dot-printer bytes (a screen hard copy) as PNG pictures.
//
//   prnview FILE [PREFIX]    writes PREFIX-1.png, PREFIX-2.png ... (PREFIX: FILE without its
//                            suffix), one per page, black dots on white paper
//   prnview --help           the usage;  prnview --version  the version of this build
//
// Exit status: 0 pages written (or --help, --version), 1 the file unreadable, refused (larger
// than printout::kMaxPrintoutBytes, cut short, garbled, no page) or a picture not written, 2
// wrong usage. Byte sequences it does not know are named on standard error (a run of them once)
// and stepped over; pages after the first printout::kMaxPages are checked but not written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "host/ending_signals.h"
#include "host/fd_io.h"
#include "host/png_writer.h"
#include "printout/printout.h"
#include "text/build_version.h"
#include "text/refusal.h"

namespace {

constexpr int kStatusWritten = 0;
constexpr int kStatusFailed = 1;
constexpr int kStatusUsage = 2;
constexpr uint32_t kPaper = 0xFFFFFF;
constexpr uint32_t kInk = 0x000000;

const char kUsage[] =
    "usage: prnview FILE [PREFIX]\n"
    "  Writes the pages of FILE, the bytes a dot printer (NEC PR or ESC/P family) was sent for a\n"
    "  screen hard copy, as PNG pictures PREFIX-1.png, PREFIX-2.png ... (default PREFIX: FILE\n"
    "  without its suffix). A file larger than 4 MiB is refused; at most 100 pages are written.\n"
    "  --help      show this text\n"
    "  --version   show the version of this build\n";

std::string default_prefix(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
    return path;
  return path.substr(0, dot);
}

enum class [[nodiscard]] ReadResult{kRead, kFailed, kTooLarge};

// At most kMaxPrintoutBytes of path into bytes: a larger regular file is refused by its size,
// anything else (a pipe, /dev/zero) after one byte more than the limit. A FIFO is opened without
// waiting for a writer that may never come.
ReadResult read_bounded(const std::string& path, std::string& bytes, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    why = std::strerror(errno);
    return ReadResult::kFailed;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    why = S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : std::strerror(errno);
    ::close(fd);
    return ReadResult::kFailed;
  }
  if (S_ISREG(status.st_mode) && static_cast<uintmax_t>(status.st_size) > printout::kMaxPrintoutBytes) {
    ::close(fd);
    return ReadResult::kTooLarge;
  }
  // From here on a read waits for its bytes, as for any input.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  bytes.clear();
  char buffer[65536];
  for (;;) {
    const size_t room = printout::kMaxPrintoutBytes + 1 - bytes.size();
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, room));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      ::close(fd);
      return ReadResult::kFailed;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    if (bytes.size() > printout::kMaxPrintoutBytes) {
      ::close(fd);
      bytes.clear();
      return ReadResult::kTooLarge;
    }
  }
  ::close(fd);
  return ReadResult::kRead;
}

// What the command line asks for: the pages of file written under prefix, the usage, the
// version line, or nothing because it was refused (refusal: one line, without the program's name).
struct [[nodiscard]] ViewerCommandLine {
  enum class Outcome { kView, kHelp, kVersion, kRefused };
  Outcome outcome = Outcome::kView;
  std::string file;
  std::string prefix;
  std::string refusal;
};

ViewerCommandLine read_command_line(int argc, const char* const* argv) {
  ViewerCommandLine c;
  const std::string_view first = argc >= 2 ? argv[1] : "";
  if (argc == 2 && (first == "--help" || first == "-h")) {
    c.outcome = ViewerCommandLine::Outcome::kHelp;
    return c;
  }
  if (argc == 2 && first == "--version") {
    c.outcome = ViewerCommandLine::Outcome::kVersion;
    return c;
  }
  c.outcome = ViewerCommandLine::Outcome::kRefused;
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] == '-' && argv[i][1] != '\0') {
      c.refusal = text::refusal("unknown option {} (try --help; a file name may start with ./)", argv[i]);
      return c;
    }
  if (argc < 2 || argc > 3) {
    c.refusal = text::refusal("usage: prnview FILE [PREFIX] (try --help)");
    return c;
  }
  if (argc == 3 && argv[2][0] == '\0') {  // the pages would be "-1.png" ... in the working directory
    c.refusal = text::refusal("an empty PREFIX names no file (try --help)");
    return c;
  }
  c.outcome = ViewerCommandLine::Outcome::kView;
  c.file = argv[1];
  c.prefix = argc == 3 ? argv[2] : default_prefix(c.file);
  return c;
}

// text on standard output; false, after a line on standard error, when it did not arrive whole.
[[nodiscard]] bool said(const std::string& text) {
  if (host::write_all(STDOUT_FILENO, text.data(), text.size())) return true;
  std::fprintf(stderr, "prnview: cannot write standard output: %s\n", std::strerror(errno));
  return false;
}

// The status of a run whose standard output is closed now: its last bytes may still be lost.
[[nodiscard]] int finished(int status) {
  if (host::close_standard_output()) return status;
  std::fprintf(stderr, "prnview: cannot write standard output: %s\n", std::strerror(errno));
  return kStatusFailed;
}

}  // namespace

int main(int argc, char** argv) {
  // A file size limit or a reader gone makes a write fail and be reported, not end the run.
  host::ignore_write_signals();
  const ViewerCommandLine command_line = read_command_line(argc, argv);
  switch (command_line.outcome) {
    case ViewerCommandLine::Outcome::kHelp:
      return said(kUsage) ? finished(kStatusWritten) : kStatusFailed;
    case ViewerCommandLine::Outcome::kVersion:
      return said(text::version_line("prnview")) ? finished(kStatusWritten) : kStatusFailed;
    case ViewerCommandLine::Outcome::kRefused:
      std::fprintf(stderr, "prnview: %s\n", command_line.refusal.c_str());
      return kStatusUsage;
    case ViewerCommandLine::Outcome::kView:
      break;
  }
  const std::string& path = command_line.file;
  // The file as every message names it: quoted, one line whatever its name holds.
  const std::string shown = text::refusal("{}", path);
  std::string bytes, why;
  switch (read_bounded(path, bytes, why)) {
    case ReadResult::kRead:
      break;
    case ReadResult::kFailed:
      std::fprintf(stderr, "prnview: %s: %s\n", text::refusal("cannot read {}", path).c_str(), why.c_str());
      return kStatusFailed;
    case ReadResult::kTooLarge:
      std::fprintf(stderr,
                   "prnview: %s: larger than %zu bytes, far beyond a screen hard copy (about 310 KB); "
                   "not read\n",
                   shown.c_str(), printout::kMaxPrintoutBytes);
      return kStatusFailed;
  }

  printout::Printout pages;
  std::string error;
  const bool ok = printout::decode_printout(bytes, pages, error);
  bytes = std::string();  // the pages hold what is needed from here on
  for (const auto& s : pages.skipped)
    std::fprintf(stderr, "prnview: %s: unknown bytes skipped at %s\n", shown.c_str(),
                 printout::describe_skipped(s).c_str());
  if (pages.skipped_left_out > 0)
    std::fprintf(stderr, "prnview: %s: %zu more runs of unknown bytes skipped (%zu bytes), not listed\n",
                 shown.c_str(), pages.skipped_left_out, pages.skipped_bytes_left_out);
  if (!ok) {
    std::fprintf(stderr, "prnview: %s: not a printout this viewer can show: %s\n", shown.c_str(),
                 error.c_str());
    return kStatusFailed;
  }
  if (pages.pages_left_out > 0)
    std::fprintf(stderr, "prnview: %s: only the first %zu pages are written; %zu more are not\n",
                 shown.c_str(), printout::kMaxPages, pages.pages_left_out);

  const std::string& prefix = command_line.prefix;
  for (size_t p = 0; p < pages.pages.size(); ++p) {
    const printout::Page& page = pages.pages[p];
    const std::vector<uint8_t> dots = printout::page_dots(page);
    std::vector<uint32_t> picture(dots.size());
    for (size_t k = 0; k < dots.size(); ++k) picture[k] = dots[k] ? kInk : kPaper;
    const std::string out = prefix + "-" + std::to_string(p + 1) + ".png";
    errno = 0;
    if (!host::write_png(out, picture, page.width, page.height)) {
      const int reason = errno;
      std::fprintf(stderr, "prnview: %s%s%s\n", text::refusal("cannot write {}", out).c_str(),
                   reason != 0 ? ": " : "", reason != 0 ? std::strerror(reason) : "");
      return kStatusFailed;
    }
    char dots_text[64];
    std::snprintf(dots_text, sizeof dots_text, "%d x %d dots", page.width, page.height);
    if (!said(out + ": page " + std::to_string(p + 1) + " (" +
              (page.family == printout::kNecPrFamily ? "NEC PR" : "ESC/P") + ", " + dots_text + ")\n"))
      return kStatusFailed;
  }
  return finished(kStatusWritten);
}
