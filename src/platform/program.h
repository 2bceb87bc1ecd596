// program.h -- the program's own body, which the platform's entry point runs.
#pragma once

namespace platform {

// Defined once by the program, with the command line split into words; its result is the
// process's exit code.
int ProgramMain(int argc, char** argv);

}  // namespace platform
