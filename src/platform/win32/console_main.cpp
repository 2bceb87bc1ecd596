// console_main.cpp -- the entry point of a console program on Windows.
#include <cstdlib>

#include "platform/program.h"
#include "platform/win32/utf8_arguments.h"
#include "platform/win32/windows_api.h"

namespace {

UINT consoleCodePage = 0;  // the console's own, given back at exit; 0 when it was not changed

void GiveBackCodePage() { SetConsoleOutputCP(consoleCodePage); }

}  // namespace

int main() {
  platform::Utf8Arguments arguments;
  // The program writes UTF-8; a console shows it in its own code page unless told otherwise.
  if (const UINT codePage = GetConsoleOutputCP(); codePage != 0 && codePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
    consoleCodePage = codePage;
    std::atexit(GiveBackCodePage);
  }
  return platform::ProgramMain(arguments.Count(), arguments.Words());
}
