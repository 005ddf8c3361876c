#include "shell/mtfsimul_main.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/coltman.h"
#include "device/files.h"
#include "device/screen_geometry.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "graph/graphics_layer.h"
#include "host/program_files.h"
#include "screens/computation_kinds.h"
#include "screens/computation_state.h"
#include "screens/plotter_output.h"
#include "screens/screens_state.h"
#include "shell/description_viewer.h"
#include "shell/main_menu.h"
#include "shell/output_destination.h"
#include "shell/program_state.h"
#include "shell/settings_file.h"
#include "shell/settings_records.h"
#include "shell/settings_screen.h"
#include "shell/shell_state.h"
#include "shell/shell_texts.h"
#include "shell/title_screen.h"
#include "text/edition.h"
#include "ui/key_values.h"
#include "ui/menu.h"
#include "ui/message_row.h"
#include "ui/prompts.h"

namespace shell {

using namespace core;
using namespace device;
using namespace graph;
using namespace ui;
using namespace screens;

namespace {

struct [[nodiscard]] MainMenu {
  std::vector<std::string> items;
  int32_t count = kMainMenuCount;  // the last item is the exit item
  int32_t top_row = 3;
  int32_t bottom_row = top_row + count - 1;  // one row per item
  int32_t selection = 0;
};

// The item of a menu position; nullptr for any other value.
[[nodiscard]] const main_menu_item* item_at(int32_t selection) {
  if (selection < 1 || selection > kMainMenuCount) return nullptr;
  return &kMainMenu[selection - 1];
}

[[nodiscard]] std::vector<std::string> main_menu_items() {
  std::vector<std::string> items;
  for (const main_menu_item& item : kMainMenu) items.push_back(edition_sjis(item.text));
  return items;
}

// The files beside the program, the title, the help sections, the settings and the starting
// values of the computations; then the menu to start on.
[[nodiscard]] MainMenu start_up() {
  reset_program_state();  // every record at its starting value, whatever ran before
  // Beside the program, or where the platform keeps them (an installed program, --settings);
  // whole paths, usually longer than the old 37-character room.
  // Each edition has its own description file, of the same records.
  help_file_path() = program_file_path(
      text::current_edition() == text::edition::english ? host::kEnglishHelpFileName : host::kHelpFileName);
  settings_file_path() = program_file_path("MTFSIMUL.DEF");

  show_program_name(to_sjis("MTFSIMUL.EXE"), kColourWhite, kEffectReverse);
  show_screen_title(edition_sjis(texts::kScreenTitle), kColourWhite, kEffectReverse);
  title_screen();
  init_help_sections();
  read_settings(settings_file_path(), print_settings().paper_size, print_settings().char_size_setting,
                print_settings().printer_family);
  core::init_coltman_multipliers(computation_state().coltman_multipliers);
  computation_state().last_curve_kind = curve_kind::none;
  computation_state().param_a = 0.3;
  computation_state().param_b = 2.0;
  computation_state().term_count = 1;
  MainMenu menu;
  menu.items = main_menu_items();
  return menu;
}

// A computation screen's run over its range: the kind it leaves is what the plotter output redraws.
void run_computation(const computation_kind& computation) {
  computation_state().freq_low = 0.0;
  computation_state().freq_high = computation.freq_high;
  computation_state().label_char_size = print_settings().char_size_setting;
  computation_state().plot_rerun = 0;
  computation_state().curve_points = kCurveCapacity;
  const int32_t last_key = computation.run(computation_state());
  if (computation.kept_on_escape || last_key != keys::kEsc)
    computation_state().last_curve_kind = computation.kind;
}

// The plotter output's destination dialog, on the line parameters of the settings: what the
// RS-232C screens change stays in the settings, whether or not a plotter answers.
void choose_plot_destination(int32_t& selection) {
  serial_line_parameters line = serial_settings().line();
  output_destination_screen(line, selection);
  serial_settings().keep(line);
}

// Back to a clean menu after an item: pen away, output to the screen, rows 10-17 of the panel blank.
void tidy_up(const MainMenu& menu) {
  select_pen(0);
  set_output_device(kTextToScreen);
  open_output(kOutputScreen);
  clear_message_row();
  menu_box(menu.bottom_row + 1, kLastBoxRow, kBoxErase);
}

}  // namespace

void mtfsimul_main() {
  constexpr std::string_view kHelpHint = "[HELP]";  // ASCII, so the same bytes in Shift-JIS
  const std::string press_help = edition_sjis(texts::kPressHelp);
  MainMenu menu = start_up();
  for (;;) {
    menu_box(menu.top_row, menu.bottom_row, kBoxDraw);
    show_message_at(74, kHelpHint, kColourGreen);
    menu_select(menu.top_row, menu.bottom_row, menu.count, menu.items, kColourGreen, kColourWhite,
                menu.selection);
    clear_message_row();
    if (menu.selection == keys::kEsc) {
      menu.selection = menu.count;
      continue;
    }
    if (menu.selection == keys::kHelp) {
      show_description(help_file_path());
      continue;
    }
    if (menu.selection == menu.count) {
      int32_t answer = kStayInProgram;
      confirm_exit(answer);
      if (answer == kStayInProgram) continue;
      return;
    }
    const main_menu_item* item = item_at(menu.selection);
    switch (item != nullptr ? item->action : menu_action::exit) {  // any other value does nothing
      case menu_action::computation:
        run_computation(*find_computation(item->kind));
        break;
      case menu_action::plotter_output:  // the range and label size stay those of the graph to redraw
        computation_state().plot_rerun = 1;
        computation_state().curve_points = kCurveCapacity;
        plotter_output(computation_state(), choose_plot_destination);
        break;
      case menu_action::settings:
        settings_screen(settings_file_path(), print_settings().paper_size, print_settings().char_size_setting,
                        print_settings().printer_family);
        break;
      case menu_action::help_hint:
        show_error(press_help);
        break;
      case menu_action::exit:  // handled above
        break;
    }
    tidy_up(menu);
  }
}

}  // namespace shell
