#include "mtfcalc/mtfcalc_progress.h"

#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

namespace mtfcalc {

void run_with_progress(const std::function<void()>& work, const std::function<void(bool done)>& report,
                       std::chrono::milliseconds interval) {
  std::atomic<bool> finished{false};
  std::exception_ptr failure;
  const auto task = [&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    finished = true;
  };
  std::thread worker;
  try {
    worker = std::thread(task);
  } catch (const std::system_error&) {
    task();
  }
  auto next_report = std::chrono::steady_clock::now() + interval;
  bool reported = false;
  while (!finished) {
    std::this_thread::sleep_for(std::min(interval, std::chrono::milliseconds(20)));
    if (std::chrono::steady_clock::now() >= next_report && !finished) {
      report(false);
      next_report += interval;
      reported = true;
    }
  }
  if (worker.joinable()) worker.join();
  if (reported) report(true);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace mtfcalc
