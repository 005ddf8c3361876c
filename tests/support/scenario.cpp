#include "support/scenario.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

#include "device/machine_access.h"
#include "frontend/headless/headless_runner.h"
#include "machine/render.h"
#include "support/fresh_run.h"
#include "support/layers.h"

ScenarioRig::ScenarioRig(shell::program_state* state) : settings_directory(scenario_temp_dir()) {
  settings_path = settings_directory + "/" + host::kSettingsFileName;
  machine.program_files.paths[host::kSettingsFileName] = settings_path;
  load_build_font(machine);
  shell::install_program_state(state ? state : &own_state);
  device::install_machine(&machine);
}

ScenarioRig::~ScenarioRig() {
  device::install_machine(nullptr);
  shell::install_program_state(nullptr);
  std::remove(settings_path.c_str());
  ::rmdir(settings_directory.c_str());
}

std::string ScenarioResult::text() const {
  return machine::text_dump(rig->machine);
}

std::string ScenarioResult::attrs() const {
  return machine::attr_dump(rig->machine);
}

std::string ScenarioResult::row(int row) const {
  return screen_row(rig->machine, row);
}

int ScenarioResult::attr(int row, int column) const {
  return cell_attr(rig->machine, row, column);
}

std::vector<uint32_t> ScenarioResult::picture() const {
  return machine::render_screen(rig->machine, true, machine::CursorDrawing::kDrawn);
}

uint32_t ScenarioResult::pixel(int x, int top_down_y) const {
  return picture()[top_down_y * machine::kScreenWidth + x];
}

namespace {

ScenarioResult run_on(shell::program_state* state, const std::string& script_text,
                      const std::function<void()>& program) {
  ScenarioResult result;
  result.rig = std::make_shared<ScenarioRig>(state);
  result.status =
      headless::run_script(result.rig->machine, result.rig->host, script_text, program, result.error);
  result.trace = headless::trace_lines(result.rig->host, result.status);
  return result;
}

}  // namespace

ScenarioResult run_scenario(const std::string& script_text, const std::function<void()>& program) {
  return run_on(nullptr, script_text, program);
}

ScenarioResult run_scenario_on(shell::program_state& state, const std::string& script_text,
                               const std::function<void()>& program) {
  return run_on(&state, script_text, program);
}

std::string scenario_temp_dir() {
  std::string base = ::testing::TempDir();
  if (base.empty() || base.back() != '/') base += '/';
  std::string pattern = base + "mtf_scenario_XXXXXX";
  if (!mkdtemp(pattern.data())) return base;
  return pattern;
}
