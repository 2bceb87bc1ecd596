// answer_command_line.cpp -- what --help, --version and a mistake print, the same in every program.
#include <cstdio>

#include "command_line/command_line.h"

namespace command_line {

// Builds the answer without printing it, leaving Answer to pick the stream and pass on the exit
// code. Help and version go to standard output with code 0.
Reply ReplyTo(const Program& program, const Parsed& parsed) {
  const std::string name = program.name;
  const std::string usage = "Usage: " + name + " " + program.synopsis + "\n";
  switch (parsed.outcome) {
    case Outcome::kHelp:
      return {usage + program.help, false, 0};
    case Outcome::kVersion:
      return {name + " " + FLYOVER_VERSION + "\n", false, 0};
    case Outcome::kError:
    case Outcome::kRun:
      break;
  }
  // A mistake gets the usage line but not the full help, and goes to standard error with exit code
  // 2.
  return {name + ": " + parsed.error + "\n" + usage + "Try '" + name + " --help' for more information.\n", true, 2};
}

int Answer(const Program& program, const Parsed& parsed) {
  const Reply reply = ReplyTo(program, parsed);
  std::fputs(reply.text.c_str(), reply.isError ? stderr : stdout);
  return reply.exitCode;
}

}  // namespace command_line
