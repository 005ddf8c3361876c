// Progress of a long mtfcalc run on standard error: the work runs on a thread of its own while
// the calling thread reports at intervals, so a short run stays silent.
#pragma once

#include <chrono>
#include <functional>

namespace mtfcalc {

// A run quieter than this reports nothing.
inline constexpr std::chrono::milliseconds kProgressInterval{1000};

// Runs work on a thread of its own and calls report(false) every interval while it runs, then
// report(true) once at the end if it reported before. Without a thread to be had, work runs on
// the calling thread, without reports. An exception of work is thrown again here.
void run_with_progress(const std::function<void()>& work, const std::function<void(bool done)>& report,
                       std::chrono::milliseconds interval = kProgressInterval);

}  // namespace mtfcalc
