// main_entry.cpp -- the entry point of a program on a system that starts programs at main.
#include "platform/program.h"

int main(int argc, char** argv) {
  return platform::ProgramMain(argc, argv);
}
