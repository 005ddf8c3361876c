#include "core/worker_pool.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace core {

namespace {

class worker_pool {
 public:
  // False when the pool is serving another call.
  bool run(int32_t workers, void (*job)(const void*), const void* context) {
    std::unique_lock<std::mutex> serving(serving_, std::try_to_lock);
    if (!serving.owns_lock()) return false;
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = job;
    context_ = context;
    joining_ = std::min(workers - 1, static_cast<int32_t>(threads_));
    running_ = joining_;
    ++generation_;
    lock.unlock();
    wake_.notify_all();
    // Threads still missing are made now, each joining this call as soon as it runs: the first
    // take blocks while the rest are being made (a thread takes some 30 us to make here).
    while (static_cast<int32_t>(threads_) < workers - 1) {
      lock.lock();
      ++joining_;
      ++running_;
      try {
        std::thread(&worker_pool::serve, this, threads_).detach();
        ++threads_;
        lock.unlock();
      } catch (const std::system_error&) {
        --joining_;  // no more threads to be had: those there (and the caller) take every block
        --running_;
        lock.unlock();
        break;
      }
    }
    job(context);
    lock.lock();
    done_.wait(lock, [this] { return running_ == 0; });
    return true;
  }

 private:
  void serve(uint32_t index) {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return generation_ != seen; });
      seen = generation_;
      if (static_cast<int32_t>(index) >= joining_) continue;
      void (*const job)(const void*) = job_;
      const void* const context = context_;
      lock.unlock();
      job(context);
      lock.lock();
      if (--running_ == 0) done_.notify_one();
    }
  }

  std::mutex serving_;  // held for the whole of one call
  std::mutex mutex_;    // guards the rest
  std::condition_variable wake_, done_;
  uint32_t threads_ = 0;
  uint64_t generation_ = 0;
  int32_t joining_ = 0;  // the threads of index below this take part in the current call
  int32_t running_ = 0;
  void (*job_)(const void*) = nullptr;
  const void* context_ = nullptr;
};

worker_pool& the_pool() {
  // Never destroyed: its threads wait for work until the process ends, and none may find the
  // pool gone under it while exit runs.
  static worker_pool* const pool = new worker_pool;
  return *pool;
}

}  // namespace

void run_on_workers(int32_t workers, void (*job)(const void*), const void* context) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  workers = 1;  // the page's build has no threads: the caller's alone takes every block
#endif
  if (workers <= 1) {
    job(context);
    return;
  }
  if (the_pool().run(workers, job, context)) return;
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(workers) - 1);
  for (int32_t k = 1; k < workers; ++k) {
    try {
      threads.emplace_back(job, context);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: those running (and this one) take every block
    }
  }
  job(context);
  for (std::thread& t : threads) t.join();
}

}  // namespace core
