// What the fuzz programs share: a machine at power-on for the run of one input, scratch files
// that belong to this process, and a check that stops the run on a broken promise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/headless/script_host.h"
#include "machine/machine.h"
#include "shell/program_state.h"

// What each fuzz program defines: libFuzzer runs it on every input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// A fresh machine and a program state of its own, both installed, so every layer's records start
// at their power-on values; uninstalled again when it goes.
struct FuzzMachine {
  shell::program_state state;
  headless::ScriptHost host;
  machine::Machine machine{&host};
  FuzzMachine();
  ~FuzzMachine();
  FuzzMachine(const FuzzMachine&) = delete;
  FuzzMachine& operator=(const FuzzMachine&) = delete;
};

// A path of this process's own scratch directory (made on first use), for name.
std::string scratch_path(const std::string& name);
void write_scratch_file(const std::string& path, std::string_view bytes);
std::string read_whole_file(const std::string& path);

// Aborts with what when holds is false, so that libFuzzer saves the input as a crash.
void require(bool holds, const char* what);

inline std::string_view input_text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
