// Turns the UTF-8 description text into MTFSIMUL.HLP: Shift-JIS records of 78 bytes, blank
// padded, no line ends. Refuses (exit status 1) a line that does not fit 78 bytes of
// Shift-JIS, a character Shift-JIS does not have, and a section that is not exactly its span.
//
// Source layout:
//   %% ...        a comment of the source, not written
//   @head TEXT    record 1 (never shown)
//   @section K    the lines that follow, up to the next @section or @end, are the shown lines
//                 of section K; the section's last record (never shown) is written blank
//   @end          end of the text
//
// Usage: make_help_file SOURCE.txt OUTPUT.HLP

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/description_viewer.h"

using namespace shell;

namespace {

struct Failure {
  int line;
  std::string what;
};

// UTF-8 -> Shift-JIS (CP932), refusing what has no Shift-JIS form.
bool to_shift_jis(const std::string& utf8, std::string& out) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = utf8;
  std::vector<char> buffer(in.size() * 2 + 16);
  char* src = in.data();
  size_t src_left = in.size();
  char* dst = buffer.data();
  size_t dst_left = buffer.size();
  const size_t result = iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1) || result != 0) return false;  // invalid or substituted
  out.assign(buffer.data(), dst);
  return true;
}

std::string record_of(const std::string& sjis) {
  std::string record = sjis;
  record.resize(kHelpRecordBytes, ' ');
  return record;
}

bool has_control_bytes(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_help_file SOURCE.txt OUTPUT.HLP\n";
    return 2;
  }
  const std::string source_path = argv[1];
  const std::string output_path = argv[2];
  std::ifstream source(source_path, std::ios::binary);
  if (!source) {
    std::cerr << source_path << ": cannot be read\n";
    return 1;
  }

  std::vector<Failure> failures;
  std::string head;
  bool have_head = false;
  bool ended = false;
  int current_section = 0;  // 0 before the first @section
  std::vector<std::vector<std::string>> sections(kHelpSectionCount);
  std::vector<int> section_line(kHelpSectionCount, 0);

  std::string line;
  int line_number = 0;
  while (std::getline(source, line)) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("%%", 0) == 0) continue;
    if (ended) {
      failures.push_back({line_number, "text after @end"});
      continue;
    }
    std::string text;
    bool is_content = true;
    if (line.rfind("@head", 0) == 0) {
      if (have_head || current_section != 0) failures.push_back({line_number, "@head must come once, first"});
      have_head = true;
      text = line.size() > 6 ? line.substr(6) : "";
      is_content = false;
    } else if (line.rfind("@section", 0) == 0) {
      int k = 0;
      std::istringstream(line.substr(8)) >> k;
      if (k != current_section + 1 || k > kHelpSectionCount) {
        failures.push_back({line_number, "sections must come in order 1 to 7"});
        ended = true;
        continue;
      }
      current_section = k;
      section_line[k - 1] = line_number;
      continue;
    } else if (line == "@end") {
      ended = true;
      continue;
    } else if (!line.empty() && line[0] == '@') {
      failures.push_back({line_number, "unknown directive"});
      continue;
    } else {
      text = line;
      if (current_section == 0) {
        failures.push_back({line_number, "text before @section 1"});
        continue;
      }
    }
    std::string sjis;
    if (!to_shift_jis(text, sjis)) {
      failures.push_back({line_number, "not UTF-8 or a character without a Shift-JIS form"});
      continue;
    }
    if (has_control_bytes(sjis)) failures.push_back({line_number, "control character (tab?)"});
    if (static_cast<int>(sjis.size()) > kHelpRecordBytes)
      failures.push_back({line_number, std::to_string(sjis.size()) + " bytes of Shift-JIS, more than " +
                                           std::to_string(kHelpRecordBytes)});
    if (is_content)
      sections[current_section - 1].push_back(sjis);
    else
      head = sjis;
  }
  if (!have_head) failures.push_back({0, "no @head line"});
  if (!ended) failures.push_back({line_number, "no @end line"});
  for (int k = 1; k <= kHelpSectionCount; ++k) {
    const int wanted = kHelpSectionSpans[k - 1] - 1;
    const int found = static_cast<int>(sections[k - 1].size());
    if (section_line[k - 1] == 0)
      failures.push_back({0, "section " + std::to_string(k) + " missing"});
    else if (found != wanted)
      failures.push_back({section_line[k - 1], "section " + std::to_string(k) + " has " +
                                                   std::to_string(found) + " lines, its span needs exactly " +
                                                   std::to_string(wanted)});
  }
  if (!failures.empty()) {
    for (const Failure& f : failures) std::cerr << source_path << ":" << f.line << ": " << f.what << "\n";
    return 1;
  }

  std::string file = record_of(head);
  for (const auto& section : sections) {
    for (const std::string& text : section) file += record_of(text);
    file += record_of("");  // the section's closing record
  }
  // Written whole or not at all: a failed build leaves no half file behind.
  const std::string temp_path = output_path + ".tmp";
  {
    std::ofstream out(temp_path, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) {
      std::cerr << temp_path << ": cannot be written\n";
      std::remove(temp_path.c_str());
      return 1;
    }
  }
  if (std::rename(temp_path.c_str(), output_path.c_str()) != 0) {
    std::cerr << output_path << ": cannot be written\n";
    std::remove(temp_path.c_str());
    return 1;
  }
  return 0;
}
