// The thread split of for_sample_blocks (included by model_kernel.h).
#pragma once

#include <algorithm>
#include <atomic>

#include "core/worker_pool.h"

namespace core {

template <typename Work>
void for_sample_blocks(size_t samples, int32_t workers, Work&& work) {
  if (workers <= 1 || samples < 2) {
    work(size_t{0}, samples);
    return;
  }
  // Low frequencies cost many more evaluations than high ones (all terms of the series below
  // f = 0.03 for B = 1.5, a few above 1; about as 1/f on a grid from 0), so workers take blocks
  // from a shared counter, sized to cost about alike: small where the grid starts, growing with
  // the index (samples / (workers 256) at least, a whole number of 32 samples, the widest step of
  // the vector code, at most 1024), so that no block is a large part of a worker's time and all
  // end together.
  const size_t least = std::max<size_t>(samples / (static_cast<size_t>(workers) * 256), 1);
  const auto block_at = [&](size_t first) {
    const size_t grown = std::max(least, first / (static_cast<size_t>(workers) * 8));
    return grown < 32 ? grown : std::min<size_t>((grown + 31) / 32 * 32, 1024);
  };
  std::atomic<size_t> next{0};
  const auto run = [&] {
    size_t first = next.load();
    for (;;) {
      if (first >= samples) return;
      const size_t last = std::min(samples, first + block_at(first));
      if (!next.compare_exchange_weak(first, last)) continue;  // first is the counter's value now
      work(first, last);
      first = next.load();
    }
  };
  run_on_workers(
      workers, [](const void* context) { (*static_cast<const decltype(run)*>(context))(); }, &run);
}

}  // namespace core
