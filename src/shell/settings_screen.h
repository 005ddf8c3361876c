// Main-menu item 5: the settings menu and its sub-screens. Every choice acts in memory at once;
// only " 設定終了(記録)  " writes the settings file.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/settings_records.h"

namespace shell {

// path: the settings file. The three print settings are changed in place; the serial settings
// (serial_settings(), a record of the program state) are written to the file as well.
void settings_screen(std::string_view path, paper_size_code& paper_size, float& char_size_setting,
                     device::dot_printer_family& printer_family);
// Settings-menu item 2: the character size of graph labels in a five-column field.
void char_size_item(float& char_size_setting);
// Settings-menu item 3: the dot-printer family of the screen hard copy.
void printer_family_item(device::dot_printer_family& printer_family);

}  // namespace shell
