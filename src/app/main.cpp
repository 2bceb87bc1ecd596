// main.cpp -- the flyover program's entry point.
#include "app/win_main.h"

int main() {
  return app::WinMain();
}
