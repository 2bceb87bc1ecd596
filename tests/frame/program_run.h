// program_run.h -- a program run through the shell to its end: its exit code and what it printed.
#pragma once

#include <filesystem>
#include <string>

namespace frame_test {

struct ProgramRun {
  int exitCode;     // -1 when it did not exit by itself
  std::string out;  // standard output
  std::string err;  // standard error
};

std::string ReadFile(const std::filesystem::path& path);

// Runs `command` with standard output and error caught in files in the folder `scratch`.
ProgramRun RunCommand(const std::string& command, const std::filesystem::path& scratch);

}  // namespace frame_test
