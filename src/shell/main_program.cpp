#include <cstdint>
#include <string>
#include <vector>

#include "device/files.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "device/timer.h"
#include "graph/graphics_layer.h"
#include "core/coltman.h"
#include "screens/computation_screens.h"
#include "screens/computation_state.h"
#include "screens/plotter_output.h"
#include "shell/description_viewer.h"
#include "shell/mtfsimul_main.h"
#include "shell/output_destination.h"
#include "shell/settings_file.h"
#include "shell/settings_records.h"
#include "shell/settings_screen.h"
#include "shell/title_screen.h"
#include "ui/key_values.h"
#include "ui/menu.h"
#include "ui/message_row.h"
#include "ui/prompts.h"

std::string help_file_path;
std::string settings_file_path;

namespace {

struct MainMenu {
  std::vector<std::string> items;
  int32_t count = 7;
  int32_t top_row = 3;
  int32_t bottom_row = 9;
  int32_t selection = 0;
};

std::vector<std::string> main_menu_items() {
  std::vector<std::string> items;
  for (const char* text : {"伝達関数(MTF)設定", "矩形波ﾚｽﾎﾟﾝｽ     ", "ｺﾙﾄﾏﾝの換算計算  ", "外部ﾌﾟﾛｯﾀ出力    ",
                           "各種設定         ", "ﾌﾟﾛｸﾞﾗﾑ説明(ｺﾒﾝﾄ)", "ﾌﾟﾛｸﾞﾗﾑ終了      "})
    items.push_back(to_sjis(text));
  return items;
}

void start_up(MainMenu& menu) {
  // Beside the program, or where the platform keeps them (an installed program, --settings);
  // whole paths, usually longer than the old 37-character room.
  program_file_path("MTFSIMUL.HLP", help_file_path);
  program_file_path("MTFSIMUL.DEF", settings_file_path);

  show_program_name(to_sjis("MTFSIMUL.EXE"), kColourWhite, kEffectReverse);
  show_screen_title(to_sjis("コルトマン換算式"), kColourWhite, kEffectReverse);
  title_screen();
  init_help_sections();
  read_settings(settings_file_path, print_settings.paper_size, print_settings.char_size_setting,
                print_settings.printer_family);
  init_coltman_multipliers(computation_state.coltman_multipliers);
  computation_state.last_curve_kind = 0;
  computation_state.param_a = 0.3;
  computation_state.param_b = 2.0;
  computation_state.term_count = 1;
  menu.items = main_menu_items();
}

// The range, samples and label size of a computation screen's run (items 1 to 3).
void prepare_computation(double freq_high) {
  computation_state.freq_low = 0.0;
  computation_state.freq_high = freq_high;
  computation_state.label_char_size = print_settings.char_size_setting;
  computation_state.plot_rerun = 0;
  computation_state.curve_points = kCurveCapacity;
}

// The plotter output's destination dialog, on the line parameters of the settings.
void choose_plot_destination(int32_t& selection) {
  serial_settings_record& line = serial_settings;
  output_destination_screen(line.serial_channel, line.serial_baud, line.serial_data_bits,
                            line.serial_stop_bits, line.serial_parity, selection);
}

// Back to a clean menu after an item: pen away, output to the screen, rows 10-17 of the panel blank.
void tidy_up(const MainMenu& menu) {
  select_pen(0);
  set_output_device(1);
  open_output(1);
  clear_message_row();
  menu_box(menu.bottom_row + 1, 17, kBoxErase);
}

}  // namespace

void mtfsimul_main() {
  static const std::string kHelpHint = to_sjis("[HELP]");
  static const std::string kPressHelp = to_sjis("[HELP]キーを押して下さい.");
  MainMenu menu;
  start_up(menu);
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
      show_description(help_file_path);
      continue;
    }
    if (menu.selection == menu.count) {
      int32_t answer = kStayInProgram;
      confirm_exit(answer);
      if (answer == kStayInProgram) continue;
      return;
    }
    switch (menu.selection) {
      case 1:  // item 1
        prepare_computation(20.0);
        if (model_screen(computation_state) != keys::kEsc) computation_state.last_curve_kind = 1;
        break;
      case 2:  // item 2
        prepare_computation(20.0);
        square_wave_screen(computation_state);
        computation_state.last_curve_kind = 2;
        break;
      case 3:  // item 3
        prepare_computation(5.0);
        if (coltman_screen(computation_state) != keys::kEsc) computation_state.last_curve_kind = 3;
        break;
      case 4:  // item 4: the range and label size stay those of the graph to redraw
        computation_state.plot_rerun = 1;
        computation_state.curve_points = kCurveCapacity;
        plotter_output(computation_state, choose_plot_destination);
        break;
      case 5:  // item 5
        settings_screen(settings_file_path, print_settings.paper_size, print_settings.char_size_setting,
                        print_settings.printer_family);
        break;
      case 6:
        show_message(kPressHelp, kColourRed, kErrorToneMs);
        break;
      default:
        break;
    }
    tidy_up(menu);
  }
}
