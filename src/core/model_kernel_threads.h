// The thread split of for_sample_blocks (included by model_kernel.h).
#pragma once

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace core {

template <typename Work>
void for_sample_blocks(size_t samples, int32_t workers, Work&& work) {
  if (workers <= 1 || samples < 2) {
    work(size_t{0}, samples);
    return;
  }
  // Low frequencies cost many more evaluations than high ones, so workers take small blocks in
  // turn rather than one equal share each.
  const size_t block = std::clamp<size_t>(samples / (static_cast<size_t>(workers) * 16), 1, 1024);
  std::atomic<size_t> next{0};
  const auto run = [&] {
    for (size_t first = next.fetch_add(block); first < samples; first = next.fetch_add(block))
      work(first, std::min(samples, first + block));
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(workers) - 1);
  for (int32_t k = 1; k < workers; ++k) {
    try {
      threads.emplace_back(run);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: those running (and this one) take every block
    }
  }
  run();
  for (std::thread& t : threads) t.join();
}

}  // namespace core
