// Runs the mtfcalc command in-process and takes its CSV output apart: the mtfcalc tests' helpers.
#pragma once

#include <string>
#include <vector>

#include "mtfcalc/mtfcalc_command.h"

// The command's exit statuses, as the tests spell them.
inline constexpr int kMtfcalcDone = mtfcalc::kDone;
inline constexpr int kMtfcalcBadArguments = mtfcalc::kBadArguments;
inline constexpr int kMtfcalcCannotFit = mtfcalc::kCannotFit;

// What one run of the command gave: its exit status and both output streams.
struct MtfcalcRun {
  int status;
  std::string out;
  std::string err;
};

MtfcalcRun run_mtfcalc(const std::vector<std::string>& args);

// The lines of a text, without their line ends.
std::vector<std::string> lines_of(const std::string& text);
// The comma-separated fields of one line.
std::vector<std::string> fields_of(const std::string& line);
// Every line of a CSV text split into its fields, the header included.
std::vector<std::vector<std::string>> csv_cells(const std::string& csv);
// The rows of a CSV text below its header, each field read as a number.
std::vector<std::vector<double>> csv_numbers(const std::string& csv);

// Writes text to a file called name in this test process's own scratch directory (so that test
// programs running side by side never share a file) and returns its path.
std::string temp_file(const std::string& name, const std::string& text);
// The whole of a file, byte for byte ("" when it cannot be read).
std::string file_text(const std::string& path);
// v with 17 significant digits, as measured data are written.
std::string number(double v);
