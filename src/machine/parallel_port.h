// The machine's parallel printer port: it gathers the bytes of one job and hands the whole job
// to the host's printer line when the job ends. Without a line the bytes go nowhere.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/printer_line.h"

namespace machine {

// What became of a job that was handed over.
struct [[nodiscard]] PrinterJobResult {
  bool ok = true;
  std::string notice;  // for the person at the machine: where the job went, or why it failed
};

class ParallelPort {
 public:
  ParallelPort() = default;
  // A job still open is handed over; a failure can only go to standard error now.
  ~ParallelPort();
  ParallelPort(const ParallelPort&) = delete;
  ParallelPort& operator=(const ParallelPort&) = delete;

  void set_line(std::unique_ptr<host::PrinterLine> line) { line_ = std::move(line); }
  [[nodiscard]] bool has_line() const { return line_ != nullptr; }

  // How long a job may wait on a target that takes no bytes, and how long a command that took
  // the whole job gets to end (host::PrinterWait); tests shorten them.
  int idle_limit_ms = host::PrinterWait{}.idle_ms;
  int end_limit_ms = host::PrinterWait{}.end_ms;
  // While a job waits on its target, pause(ms) lets up to ms of real time pass and says whether
  // the job is to be given up (see host::PrinterWait); empty: a plain wait, never given up.
  using Pause = std::function<bool(int ms)>;

  // Starts a job of kind; an open job is ended first and its result returned.
  [[nodiscard]] PrinterJobResult start_job(host::PrinterJobKind kind, const Pause& pause = {});
  // One byte; a byte sent outside a job starts a hard-copy job of its own.
  void send(uint8_t byte);
  // Ends the open job and hands it over; without an open job nothing happens.
  [[nodiscard]] PrinterJobResult end_job(const Pause& pause = {});
  [[nodiscard]] bool job_open() const { return open_; }
  // Bytes of the open job so far.
  [[nodiscard]] uint64_t job_bytes() const { return job_.size(); }

 private:
  std::unique_ptr<host::PrinterLine> line_;
  bool open_ = false;
  host::PrinterJobKind kind_ = host::PrinterJobKind::hard_copy;
  std::string job_;
};

}  // namespace machine
