// The kept threads: every call gets its runners, each on a thread of its own, calls from several threads at
// once and a call from inside a job all finish, and the kernel's results are the same however it is run.
#include "core/worker_pool.h"

#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "core/coltman.h"
#include "core/model_kernel.h"
#include "core/mtf_model.h"

namespace {

// Tally shared by the runners of one call. The counts and the set change only under the mutex;
// nested_workers is set before the call and only read during it.
struct counted_job {
  std::mutex mutex;
  std::set<std::thread::id> threads;
  int32_t runners = 0;
  int32_t nested_workers = 0;
  int32_t nested_runners = 0;
};

void count_runner(const void* context) {
  auto& job = *static_cast<counted_job*>(const_cast<void*>(context));
  {
    // The lock ends with this block, so a runner doesn't hold up the others while its nested call
    // runs.
    const std::lock_guard<std::mutex> lock(job.mutex);
    ++job.runners;
    job.threads.insert(std::this_thread::get_id());
  }
  if (job.nested_workers > 0) {
    // Its nested_workers stays 0, which stops the recursion after one level.
    counted_job inner;
    core::run_on_workers(job.nested_workers, count_runner, &inner);
    const std::lock_guard<std::mutex> lock(job.mutex);
    job.nested_runners += inner.runners;
    // Reads inner without its mutex, which relies on run_on_workers returning only after its
    // runners have finished.
    EXPECT_EQ(static_cast<int32_t>(inner.threads.size()), job.nested_workers);
  }
}

TEST(WorkerPool, EachCallGetsItsRunnersAgainAndAgainAndNestedCallsFinish) {
  // The count grows, shrinks and grows again, so a call can follow a larger or a smaller one.
  for (int32_t workers : {1, 2, 6, 3, 6}) {
    counted_job job;
    core::run_on_workers(workers, count_runner, &job);
    EXPECT_EQ(job.runners, workers);
    EXPECT_EQ(static_cast<int32_t>(job.threads.size()), workers);
  }
  counted_job outer;
  outer.nested_workers = 3;
  core::run_on_workers(4, count_runner, &outer);
  EXPECT_EQ(outer.runners, 4);
  EXPECT_EQ(outer.nested_runners, 4 * 3);
}

TEST(WorkerPool, CallsFromSeveralThreadsAtOnceGiveTheResultsOfOneWorker) {
  std::array<double, core::kColtmanTableSize> multipliers{};
  core::init_coltman_multipliers(multipliers);
  std::vector<double> freq(30001);
  core::frequency_grid(0.0, 5.0, 30000, freq);
  const core::model_kernel kernel = core::make_model_kernel(0.2, 1.5);
  std::vector<double> alone(freq.size());
  core::coltman_reconstruction(kernel, multipliers, freq, alone, 1);
  std::vector<std::vector<double>> outs(4, std::vector<double>(freq.size()));
  std::vector<std::thread> callers;
  // Each caller writes only its own outs[c]; c is captured by value because the loop goes on
  // changing it.
  for (size_t c = 0; c < outs.size(); ++c)
    callers.emplace_back([&, c] {
      for (int repeat = 0; repeat < 3; ++repeat)
        core::coltman_reconstruction(kernel, multipliers, freq, outs[c], 4);
    });
  for (std::thread& t : callers) t.join();
  // Compared exactly, after the joins; each repeat overwrites the last, so the final one is what
  // is checked.
  for (const auto& out : outs) EXPECT_EQ(out, alone);
}

}  // namespace
