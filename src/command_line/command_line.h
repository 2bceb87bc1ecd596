// command_line.h -- reading a program's options, and answering --help, --version and mistakes.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace command_line {

// One long option. `apply` checks and keeps its value (null for an option that takes none); it
// returns false with `error` saying what is wrong.
struct Option {
  const char* name;  // without the leading "--"
  bool takesValue;
  std::function<bool(const char* value, std::string& error)> apply;
};

// What a program says about itself.
struct Program {
  const char* name;      // as the user types it
  const char* synopsis;  // what follows the name on the usage line
  const char* help;      // the rest of --help: what it does, its options and so on
};

enum class Outcome { kRun, kHelp, kVersion, kError };

struct Parsed {
  Outcome outcome = Outcome::kRun;
  std::string error;                  // with kError: what is wrong, without the program's name
  std::vector<std::string> operands;  // the arguments that are not options, in order
};

// Reads argv[1..argc-1]: `options`, --help (-h) and --version anywhere, a unique prefix for a
// long name, "--" before operands that start with a dash. At most `maxOperands` operands.
// Stops at the first mistake. One thread at a time: getopt_long keeps its state in globals.
Parsed Parse(int argc, const char* const* argv, std::span<const Option> options, std::size_t maxOperands = 0);

// What a program says to every outcome but kRun: the help or the version (exit code 0), or the
// mistake and a short usage (an error, exit code 2).
struct Reply {
  std::string text;
  bool isError = false;
  int exitCode = 0;
};
Reply ReplyTo(const Program& program, const Parsed& parsed);

// Answers every outcome but kRun and returns the exit code: the reply on standard output, or on
// standard error when it is an error.
int Answer(const Program& program, const Parsed& parsed);

}  // namespace command_line
