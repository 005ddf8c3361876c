// Threads kept from one bulk computation to the next: starting a dozen threads took some 0.35 ms
// a call, a quarter of a 25-term conversion of 100,000 samples on every core.
#pragma once

#include <cstdint>

namespace core {

// Runs job(context) on workers threads at once, one of them the caller's, and returns when every
// one has returned. The others come from a pool that grows to the most ever asked for and is kept
// for the process; while it serves one call (another thread's, or this job's own nested call),
// a call gets threads of its own as before. Fewer run where no more threads can be had; the job
// must take its work from shared state, so that any number of runners finish it.
void run_on_workers(int32_t workers, void (*job)(const void* context), const void* context);

}  // namespace core
