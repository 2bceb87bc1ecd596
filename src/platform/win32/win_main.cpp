// win_main.cpp -- the entry point Windows starts a window program at.
#include <cstdlib>

#include "platform/program.h"
#include "platform/win32/windows_api.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int /*showCommand*/) {
  // The runtime has split the command line already; the window finds the module's instance itself.
  return platform::ProgramMain(__argc, __argv);
}
