/*
 * Runs the command inside the test process with string streams for its two outputs, then cuts the
 * captured text into lines, fields and numbers for comparison. The CSV readers build on one
 * another: text to lines, lines to fields, fields to doubles. Input files go into one scratch
 * directory per process, made on first use and removed at exit.
 */
#include "mtfcalc/mtfcalc_run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "mtfcalc/mtfcalc_command.h"

MtfcalcRun run_mtfcalc(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = mtfcalc::mtfcalc_command(args, out, err);
  return {status, out.str(), err.str()};
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// An empty field between two commas is kept, but a trailing comma adds none: "1,,3" gives three
// fields and "1," gives one.
std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

std::vector<std::vector<std::string>> csv_cells(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : lines_of(csv)) rows.push_back(fields_of(line));
  return rows;
}

std::vector<std::vector<double>> csv_numbers(const std::string& csv) {
  std::vector<std::vector<double>> rows;
  const std::vector<std::string> lines = lines_of(csv);
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<double> row;
    for (const std::string& field : fields_of(lines[i])) row.push_back(std::strtod(field.c_str(), nullptr));
    rows.push_back(row);
  }
  return rows;
}

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string temp_file(const std::string& name, const std::string& text) {
  // Made at the first file, removed with everything in it when the test program ends.
  struct scratch_directory {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("mtfcalc-test-" + std::to_string(::getpid()));
    scratch_directory() { std::filesystem::create_directories(path); }
    ~scratch_directory() {
      // The error_code overload reports a failed removal here instead of throwing out of a
      // destructor at exit.
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const scratch_directory directory;
  const std::string path = (directory.path / name).string();
  // The temporary stream closes at the end of this statement, so the text is on file before the
  // path is returned. A name used again replaces the earlier contents.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}
