// win_main.cpp -- the entry point Windows starts a window program at.
#include "platform/program.h"
#include "platform/win32/utf8_arguments.h"
#include "platform/win32/windows_api.h"

#include <timeapi.h>

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int /*showCommand*/) {
  // The window finds the module's instance itself.
  platform::Utf8Arguments arguments;
  // The system's timer ticks every 15.6 ms unless a program asks for more: the frame loop's pause
  // and every wait of the program then last a whole tick or more.
  timeBeginPeriod(1);
  const int exitCode = platform::ProgramMain(arguments.Count(), arguments.Words());
  timeEndPeriod(1);
  return exitCode;
}
