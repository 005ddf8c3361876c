// Whole-program scenarios: a fresh machine at power-on, a key script run through the headless
// runner, and the final machine kept for the test to look at.
//
//   ScenarioResult r = run_scenario("DOWN RETURN \"1.5\" RETURN", mtfsimul_main);
//   EXPECT_EQ(r.status, headless::kStatusScriptUsedUp);  // script used up while waiting for a key
//   EXPECT_EQ(r.row(20), "...");                         // text of a row as UTF-8
//   EXPECT_EQ(r.trace.back(), "exit 3");
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/headless/headless_runner.h"
#include "machine/machine.h"
#include "shell/program_state.h"
#include "support/tone_watch.h"

// The machine of a scenario, its host and its program state (its own, or one the test hands in);
// both stay installed until the last result holding them goes away.
// Each rig keeps its settings in a directory of its own, as mtfsimul --settings does: no
// scenario reads the user's settings or another scenario's, nor writes them.
struct ScenarioRig {
  shell::program_state own_state;
  ToneWatchingHost host;
  machine::Machine machine{&host};
  std::string settings_directory;
  std::string settings_path;  // MTFSIMUL.DEF in settings_directory, absent until recorded
  explicit ScenarioRig(shell::program_state* state = nullptr);  // nullptr: own_state
  ~ScenarioRig();
  ScenarioRig(const ScenarioRig&) = delete;
  ScenarioRig& operator=(const ScenarioRig&) = delete;
};

struct ScenarioResult {
  int status = 0;                  // headless::kStatus...: exit confirmed, refused, used up, dump failed
  std::vector<std::string> trace;  // "beep MS" lines, "exit STATUS" last
  std::string error;               // the runner's one-line message, empty when none
  std::shared_ptr<ScenarioRig> rig;

  const machine::Machine& machine() const { return rig->machine; }
  std::vector<int> tones() const { return rig->host.tones(); }
  // Row 20 while each tone sounded.
  const std::vector<HeardTone>& heard() const { return rig->host.heard(); }
  std::string text() const;             // the 20 rows as text_dump gives them
  std::string attrs() const;            // attr_dump
  std::string row(int row) const;       // one row (1-20) as UTF-8, 80 cells
  int attr(int row, int column) const;  // attribute byte of a cell, both from 1
  // The picture as a snap shows it (0xRRGGBB, top line first), blinking text and cursor visible.
  std::vector<uint32_t> picture() const;
  // One pixel of it, y counted downwards from the top line (renders the whole picture: for
  // many pixels take picture() once).
  uint32_t pixel(int x, int top_down_y) const;
};

// Runs script_text against program on a fresh machine. A script dump command writes where its
// FILE says; scenario_temp_dir() gives a unique place for them.
ScenarioResult run_scenario(const std::string& script_text, const std::function<void()>& program);
// The same on the program state given instead of a fresh one, for what a run leaves in it.
ScenarioResult run_scenario_on(shell::program_state& state, const std::string& script_text,
                               const std::function<void()>& program);

// A new empty directory for the dumps of one test.
std::string scenario_temp_dir();
