#pragma once
// The suite's version, as every program and tool prints it for --version.

#include <string>

#ifndef MORVAN_VERSION
#error "MORVAN_VERSION is defined by the build (the project's version)"
#endif

namespace morvan::platform {

inline constexpr char kSuiteVersion[] = MORVAN_VERSION;

// "NAME (MORVAN·DB tools) 1.0.0" and a line end, in UTF-8.
inline std::string VersionLine(const std::string& program) {
  return program + " (MORVAN\u00B7DB tools) " + kSuiteVersion + "\n";
}

}  // namespace morvan::platform
