#include "machine/parallel_port.h"

#include <cstdio>

namespace machine {

ParallelPort::~ParallelPort() {
  if (!open_) return;
  const PrinterJobResult r = end_job();
  if (!r.notice.empty()) std::fprintf(stderr, "%s\n", r.notice.c_str());
}

PrinterJobResult ParallelPort::start_job(PrinterJobKind kind) {
  PrinterJobResult r = end_job();
  open_ = true;
  kind_ = kind;
  return r;
}

void ParallelPort::send(uint8_t byte) {
  if (!open_) {
    open_ = true;
    kind_ = PrinterJobKind::hard_copy;
  }
  job_ += static_cast<char>(byte);
}

PrinterJobResult ParallelPort::end_job() {
  PrinterJobResult r;
  if (!open_) return r;
  open_ = false;
  std::string job = std::move(job_);
  job_.clear();
  if (!line_ || job.empty()) return r;
  std::string saved_as, error;
  r.ok = line_->deliver(kind_, job, saved_as, error);
  if (!r.ok)
    r.notice = error;
  else if (!saved_as.empty())
    r.notice = std::string(kind_ == PrinterJobKind::plot ? "plot" : "hard copy") + " saved as " + saved_as;
  return r;
}

}  // namespace machine
