// Linux side of the printer port: where the bytes of one printer job end up. The emulated
// machine collects a job and hands it over whole when it ends; a line never sees a half job.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace host {

enum class PrinterJobKind {
  plot,       // plotter command lines
  hard_copy,  // dot-printer bytes
};

// What became of one job a line was given.
struct PrinterDelivery {
  bool ok = true;        // false when any of the job did not arrive
  std::string saved_as;  // a file the job became, for telling the user where it is ("" when the
                         // target is the user's own)
  std::string error;     // when not ok: a one-line English reason naming the target

  static PrinterDelivery saved(std::string path) { return {true, std::move(path), {}}; }
  static PrinterDelivery failure(std::string reason) { return {false, {}, std::move(reason)}; }
};

class PrinterLine {
 public:
  virtual ~PrinterLine() = default;
  // Hands one finished job over.
  virtual PrinterDelivery deliver(PrinterJobKind kind, const std::string& bytes) = 0;
};

// Every job a new file in directory, named prefix-YYYYMMDDTHHMMSS.mmmZ with .hpgl for a plot and
// .prn for a hard copy: names sort by time and an existing file is never overwritten.
std::unique_ptr<PrinterLine> make_job_files_line(const std::string& directory, const std::string& prefix);
// A file the bytes of every job are appended to (created when missing), or a character device
// (such as /dev/usb/lp0; anything under /dev/ is written, never created).
std::unique_ptr<PrinterLine> make_file_printer_line(const std::string& path);
// A shell command (/bin/sh -c) run once per job with the job's bytes on its standard input;
// running it is the job, so it must end with status 0.
std::unique_ptr<PrinterLine> make_command_printer_line(const std::string& command);
// target "|COMMAND": a shell command run once per job with the job's bytes on its standard
// input; a character device (such as /dev/usb/lp0) or anything under /dev/: written, never
// created; otherwise a file the bytes are appended to (created when missing).
std::unique_ptr<PrinterLine> make_printer_line(const std::string& target);

}  // namespace host
