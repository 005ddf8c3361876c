// The version of this build, which every program's --version prints: the project's version and,
// when it was built from a git checkout, the commit ("2.1 (git e937a87)", "-dirty" after it when
// the tree had changes). The definitions are generated before every build from
// build_version.cpp.in by src/text/build_version.cmake.
#pragma once

#include <string>
#include <string_view>

namespace text {

[[nodiscard]] const char* build_version();
// "mtfsimul 2.1 (git e937a87)\n": the line program --version prints.
[[nodiscard]] std::string version_line(const std::string& program);
// The same for a program of its own version, with this build's commit: "optiwav 2.0 (git e937a87)\n".
[[nodiscard]] std::string version_line(const std::string& program, std::string_view program_version);

}  // namespace text
