// MTFSIMUL.DEF as it may come from a user's editor or a damaged disk: reading never fails, and
// what saving records reads back as the same settings.
#include "fuzz_support.h"
#include "shell/settings_file.h"
#include "shell/settings_records.h"
#include "shell/shell_state.h"
#include "support/layers.h"

namespace {

// The fixed starting values let both reads begin from the same state.
struct AllSettings {
  paper_size_code paper_size = static_cast<paper_size_code>(0);
  float char_size = 0.0f;
  dot_printer_family printer_family = kNecPrFamily;
  serial_settings_record serial;
};

// The serial settings are fetched only after read_settings has run. They are stored by value, so
// the second read cannot alter the first result.
AllSettings read_all(const std::string& path) {
  AllSettings s;
  read_settings(path, s.paper_size, s.char_size, s.printer_family);
  s.serial = serial_settings();
  return s;
}

// char_size is compared exactly; a NaN would differ even from itself and fail the check.
bool same(const AllSettings& a, const AllSettings& b) {
  return a.paper_size == b.paper_size && a.char_size == b.char_size && a.printer_family == b.printer_family &&
         a.serial == b.serial;
}

}  // namespace

// The input may be anything, so it is not compared with the record; only what the first read made
// of it must survive a write and a second read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzMachine run;
  const std::string path = scratch_path("MTFSIMUL.DEF");
  write_scratch_file(path, input_text(data, size));
  const AllSettings first = read_all(path);
  require(write_settings(path, first.paper_size, first.char_size, first.printer_family),
          "the record is written");
  const std::string recorded = read_whole_file(path);
  require(recorded.size() == 8 * 7, "eight lines of five columns and CR LF");
  // Fortran-style output fills a field with asterisks when the number is too wide for it.
  require(recorded.find('*') == std::string::npos, "no asterisks in the record");
  const AllSettings second = read_all(path);
  require(same(first, second), "the record reads back as the same settings");
  return 0;
}
