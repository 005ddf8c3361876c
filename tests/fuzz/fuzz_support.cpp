#include "fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "device/machine_access.h"
#include "shell/program_state.h"
#include "support/layers.h"

FuzzMachine::FuzzMachine() {
  shell::install_program_state(&state);
  device::install_machine(&machine);
}

FuzzMachine::~FuzzMachine() {
  device::install_machine(nullptr);
  shell::install_program_state(nullptr);
}

namespace {

std::string& scratch_directory() {
  static std::string directory;
  return directory;
}

// The scratch files go with the process when it ends normally (libFuzzer exits that way too).
void remove_scratch_directory() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch_directory(), ignored);
}

}  // namespace

std::string scratch_path(const std::string& name) {
  static const std::string directory = [] {
    // Memory-backed where there is such a place: saving syncs its files, which on a disk would
    // make each input cost milliseconds.
    std::string pattern =
        (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/mtf_fuzz_XXXXXX");
    if (!mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    scratch_directory() = pattern;
    std::atexit(remove_scratch_directory);
    return pattern;
  }();
  return directory + "/" + name;
}

void write_scratch_file(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %s\n", what);
  std::abort();
}
