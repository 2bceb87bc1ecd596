// utf8_arguments.cpp -- CommandLineToArgvW, each word converted to UTF-8.
#include "platform/win32/utf8_arguments.h"

#include "platform/win32/windows_api.h"

#include <shellapi.h>

#include "platform/win32/wide_text.h"

namespace platform {

Utf8Arguments::Utf8Arguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 0; wide != nullptr && i < count; ++i) words_.push_back(Utf8Text(wide[i]));
  LocalFree(wide);
  // Pointers are taken only after the last word is added: a growing words_ moves its strings, and
  // a short string's characters move with it.
  for (std::string& word : words_) pointers_.push_back(word.data());
  pointers_.push_back(nullptr);
}

}  // namespace platform
