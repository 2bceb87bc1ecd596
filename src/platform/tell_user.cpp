// tell_user.cpp -- answers on the standard streams, which a program on Linux always has.
#include <cstdio>

#include "platform/window.h"

namespace platform {

void TellUser(const char* /*caption*/, const std::string& text, bool isError) {
  std::fputs(text.c_str(), isError ? stderr : stdout);
}

}  // namespace platform
