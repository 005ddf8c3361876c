// Linux side of the printer port: where the bytes of one printer job end up. The emulated
// machine collects a job and hands it over whole when it ends; a line never sees a half job.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace host {

enum class PrinterJobKind {
  plot,       // plotter command lines
  hard_copy,  // dot-printer bytes
};

// What became of one job a line was given.
struct [[nodiscard]] PrinterDelivery {
  bool ok = true;        // false when any of the job did not arrive
  std::string saved_as;  // a file the job became, for telling the user where it is ("" when the
                         // target is the user's own)
  std::string error;     // when not ok: a one-line English reason naming the target

  [[nodiscard]] static PrinterDelivery saved(std::string path) { return {true, std::move(path), {}}; }
  [[nodiscard]] static PrinterDelivery failure(std::string reason) { return {false, {}, std::move(reason)}; }
};

// How long a job may wait on a target that does not take its bytes: the serial line's rule. The
// job fails after idle_ms without a byte taken (a FIFO or device nobody reads, a command that
// never reads), or when pause says the person at the machine gave up (ESC); a command that has
// taken the whole job gets end_ms to end, then is ended (TERM, then KILL).
struct PrinterWait {
  int idle_ms = 60000;  // longer than a plotter or printer holds its input while it works
  int end_ms = 5000;
  // Lets up to ms of real time pass while the target is busy (the window stays live); true when
  // the job is to be given up. Empty: a plain sleep, never given up.
  std::function<bool(int ms)> pause;
};

class PrinterLine {
 public:
  virtual ~PrinterLine() = default;
  // Hands one finished job over; returns when the target has it whole or the job has failed.
  [[nodiscard]] virtual PrinterDelivery deliver(PrinterJobKind kind, const std::string& bytes) = 0;
  // The same where the target can keep a job waiting: the wait follows wait. A line whose
  // target never waits (the page, a test's line) need not override it.
  [[nodiscard]] virtual PrinterDelivery deliver_within(PrinterJobKind kind, const std::string& bytes,
                                                       const PrinterWait& wait) {
    (void)wait;
    return deliver(kind, bytes);
  }
};

// Every job a new file in directory, named prefix-YYYYMMDDTHHMMSS.mmmZ with .hpgl for a plot and
// .prn for a hard copy: names sort by time and an existing file is never overwritten.
[[nodiscard]] std::unique_ptr<PrinterLine> make_job_files_line(const std::string& directory,
                                                               const std::string& prefix);
// A file the bytes of every job are appended to (created when missing; a job that does not fit
// is cut off again, so the file keeps whole jobs only), a FIFO (nobody reading it fails the job
// at once; the job is whole once the reader has taken every byte), or a character device (such
// as /dev/usb/lp0; anything under /dev/ is written, never created).
[[nodiscard]] std::unique_ptr<PrinterLine> make_file_printer_line(const std::string& path);
// A shell command (/bin/sh -c, in a process group of its own) run once per job with the job's
// bytes on its standard input; running it is the job, so it must read the whole job and end
// with status 0. Once it has ended, what is left of its group is ended too (TERM, then KILL);
// a signal that ends this program ends the group before the command can see its input end.
[[nodiscard]] std::unique_ptr<PrinterLine> make_command_printer_line(const std::string& command);
// target "|COMMAND": a shell command run once per job with the job's bytes on its standard
// input; a character device (such as /dev/usb/lp0) or anything under /dev/: written, never
// created; otherwise a file the bytes are appended to (created when missing).
[[nodiscard]] std::unique_ptr<PrinterLine> make_printer_line(const std::string& target);

}  // namespace host
