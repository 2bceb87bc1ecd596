// open_file.cpp -- std::fopen takes the name's bytes as they are, and knows "x".
#include "platform/open_file.h"

namespace platform {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

}  // namespace platform
