// Reading a 6000 x 4000 16-bit image, as a camera or a flat-panel detector gives it: TIFF (plain
// and deflate) and PNG. Besides the time, read_MB is what the read added to the process at its
// peak: the float array (96 MB) and the readers' row buffers, nothing of the file's size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "image/read_image.h"
#include "image/write_image.h"

namespace {

constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4000;

// Bar groups over a gentle gradient, with a little noise, so that the codecs meet a real picture.
std::string chart_file(const char* name, image::image_format format, image::tiff_compression compression) {
  const std::string path = "/tmp/mtf_image_read_bench_" + std::to_string(::getpid()) + "_" + name;
  image::image_to_write out;
  out.width = kWidth;
  out.height = kHeight;
  out.format = format;
  out.bits = 16;
  out.compression = compression;
  out.pitch_mm = 0.004;
  out.value.resize(static_cast<size_t>(kWidth) * kHeight);
  uint32_t noise = 12345;
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const double bars = (x / (8 + y / 500)) % 2 ? 0.8 : 0.2;
      out.value[static_cast<size_t>(y) * kWidth + x] =
          static_cast<float>(bars * (0.9 + 0.1 * y / kHeight) + ((noise >> 20) / 4096.0 - 0.5) * 0.01);
    }
  if (image::write_image(path, out))
    std::fprintf(stderr, "image_read_bench: cannot write %s\n", path.c_str());
  return path;
}

// kB of a line of /proc/self/status.
long status_kb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  return 0;
}

void read_bench(benchmark::State& state, image::image_format format, image::tiff_compression compression,
                const char* name) {
  const std::string path = chart_file(name, format, compression);
  double read_mb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak back to the present size
    const long before = status_kb("VmRSS:");
    state.ResumeTiming();
    image::read_result read = image::read_image(path, {});
    benchmark::DoNotOptimize(read);
    state.PauseTiming();
    if (!read.ok()) state.SkipWithError(read.refusal().c_str());
    read_mb = (status_kb("VmHWM:") - before) / 1024.0;
    state.ResumeTiming();
  }
  state.counters["read_MB"] = read_mb;
  state.counters["file_MB"] =
      static_cast<double>(std::ifstream(path, std::ios::ate | std::ios::binary).tellg()) / 1e6;
  std::remove(path.c_str());
}

void BM_ReadTiff16Plain(benchmark::State& state) {
  read_bench(state, image::image_format::tiff, image::tiff_compression::none, "plain.tif");
}
void BM_ReadTiff16Deflate(benchmark::State& state) {
  read_bench(state, image::image_format::tiff, image::tiff_compression::deflate, "deflate.tif");
}
void BM_ReadPng16(benchmark::State& state) {
  read_bench(state, image::image_format::png, image::tiff_compression::none, "chart.png");
}

}  // namespace

BENCHMARK(BM_ReadTiff16Plain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadTiff16Deflate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadPng16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
