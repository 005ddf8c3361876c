/*
 * Gathers bytes in job_ until end_job moves them out and delivers them in one call to the line.
 */
#include "machine/parallel_port.h"

#include "host/stderr_lines.h"
#include "text/message_text.h"

namespace machine {

ParallelPort::~ParallelPort() {
  if (!open_) return;
  const PrinterJobResult r = end_job();
  if (!r.notice.empty()) host::report_lines(r.notice);
}

PrinterJobResult ParallelPort::start_job(host::PrinterJobKind kind, const Pause& pause) {
  // Must come before kind_ changes, since end_job delivers the old bytes under the old kind.
  PrinterJobResult r = end_job(pause);
  open_ = true;
  kind_ = kind;
  return r;
}

void ParallelPort::send(uint8_t byte) {
  if (!open_) {
    open_ = true;
    kind_ = host::PrinterJobKind::hard_copy;
  }
  job_ += static_cast<char>(byte);
}

PrinterJobResult ParallelPort::end_job(const Pause& pause) {
  PrinterJobResult r;
  if (!open_) return r;
  open_ = false;
  std::string job = std::move(job_);
  // A moved-from string has unspecified contents, and the next job appends to this one.
  job_.clear();
  // Without a line, or with no bytes, the job is dropped and reported as ok with no notice.
  if (!line_ || job.empty()) return r;
  host::PrinterWait wait;
  wait.idle_ms = idle_limit_ms;
  wait.end_ms = end_limit_ms;
  wait.pause = pause;
  const host::PrinterDelivery delivery = line_->deliver_within(kind_, job, wait);
  r.ok = delivery.ok;
  if (!r.ok)
    r.notice = delivery.error;
  else if (!delivery.saved_as.empty())
    r.notice = std::string(kind_ == host::PrinterJobKind::plot ? "plot" : "hard copy") + " saved as " +
               text::shown_name(delivery.saved_as);
  return r;
}

}  // namespace machine
