// The description viewer: one section of MTFSIMUL.HLP, the section of the main-menu item on
// which HELP was pressed, in a scrolling window; the screen comes back as it was.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "shell/main_menu.h"

namespace shell {

// MTFSIMUL.HLP is a file of 78-byte Shift-JIS records read by number. Record 1 is never shown;
// section k (of main-menu item k) spans kHelpSectionSpans[k - 1] records, its last one not shown.
inline constexpr int kHelpRecordBytes = 78;
inline constexpr int kHelpSectionCount = kMainMenuCount;
inline constexpr std::array<int32_t, kHelpSectionCount> kHelpSectionSpans = [] {
  std::array<int32_t, kHelpSectionCount> spans{};
  for (int k = 0; k < kHelpSectionCount; ++k) spans[k] = kMainMenu[k].help_span;
  return spans;
}();
inline constexpr int32_t kHelpFirstSectionRecord = 2;

struct help_sections_record {
  std::array<int32_t, kHelpSectionCount> first_record{};
  std::array<int32_t, kHelpSectionCount> span{};
};

void init_help_sections();
// The section of help_section: its first record, its span (the line count given to the viewer)
// and the first line 1. A help_section outside the menu items gives span 0, which shows nothing.
void help_section_range(int32_t& first_record, int32_t& line_count, int32_t& first_line);
// path: the description file. Without it, a red message and a tone on the message row.
void show_description(std::string_view path);

}  // namespace shell
