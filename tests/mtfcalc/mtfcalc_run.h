// Runs the mtfcalc command in-process and takes its CSV output apart: the mtfcalc tests' helpers.
#pragma once

#include <string>
#include <vector>

// The exit statuses of the command by name, with the values it returns (kDone, kBadArguments and
// kCannotFit in src/mtfcalc/mtfcalc_command.cpp, which keeps them to itself).
inline constexpr int kMtfcalcDone = 0;
inline constexpr int kMtfcalcBadArguments = 2;  // after one line on standard error
inline constexpr int kMtfcalcCannotFit = 3;     // fit: the data cannot be fitted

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
