// answer_command_line.cpp -- what --help, --version and a mistake print, the same in every program.
#include <cstdio>

#include "command_line/command_line.h"

namespace command_line {

int Answer(const Program& program, const Parsed& parsed) {
  switch (parsed.outcome) {
    case Outcome::kHelp:
      std::printf("Usage: %s %s\n%s", program.name, program.synopsis, program.help);
      return 0;
    case Outcome::kVersion:
      std::printf("%s %s\n", program.name, FLYOVER_VERSION);
      return 0;
    case Outcome::kError:
    case Outcome::kRun:
      break;
  }
  std::fprintf(stderr, "%s: %s\nUsage: %s %s\nTry '%s --help' for more information.\n", program.name,
               parsed.error.c_str(), program.name, program.synopsis, program.name);
  return 2;
}

}  // namespace command_line
