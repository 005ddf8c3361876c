#include "shell/program_state.h"

#include "device/copy_printer.h"
#include "graph/graphics_state.h"
#include "screens/computation_runs.h"
#include "screens/computation_state.h"
#include "screens/plotter_output.h"
#include "shell/description_viewer.h"
#include "shell/mtfsimul_main.h"
#include "shell/optiwav_main.h"
#include "shell/settings_records.h"
#include "ui/ui_records.h"

namespace shell {

using namespace device;
using namespace graph;
using namespace ui;
using namespace screens;

void reset_program_state() {
  reset_copy_printer();
  reset_square_wave_table();
  reset_graphics_records();  // with plotter_port, the plot line sink and graph_frame
  reset_ui_records();        // help_section and the menu box colour
  reset_computation_state();
  reset_plotter_output();
  reset_settings_records();
  reset_help_sections();
  help_file_path.clear();
  settings_file_path.clear();
  optiwav_state = optiwav_state_record{};
}

}  // namespace shell
