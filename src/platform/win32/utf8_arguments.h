// utf8_arguments.h -- the program's command line as UTF-8 words, read from the system's UTF-16 one.
// The C runtime's own split converts to the ANSI code page, which turns a Greek folder name into
// question marks or look-alike Latin letters.
#pragma once

#include <string>
#include <vector>

namespace platform {

class Utf8Arguments {
 public:
  // Splits GetCommandLineW as the C runtime splits it (CommandLineToArgvW).
  Utf8Arguments();
  Utf8Arguments(const Utf8Arguments&) = delete;
  Utf8Arguments& operator=(const Utf8Arguments&) = delete;

  int Count() const { return static_cast<int>(words_.size()); }
  // Count() words, then a null pointer, as main's argv; valid while this object lives.
  char** Words() { return pointers_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> pointers_;
};

}  // namespace platform
