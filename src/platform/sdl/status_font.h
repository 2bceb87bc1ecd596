// status_font.h -- the system font of status texts, found through fontconfig.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/surface.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class StatusFont {
 public:
  StatusFont() = default;
  StatusFont(const StatusFont&) = delete;
  StatusFont& operator=(const StatusFont&) = delete;
  ~StatusFont();

  // User-interface thread, after SDL has started: at the size for a page `pageHeight` rows high
  // (TextSizeForPage of the classic page's 12 points).
  // False, with the reason in `error`, when no usable font is found; DrawLines then writes the
  // text to standard error instead.
  bool Open(int32_t pageHeight, std::string& error);

  // Lets the font go before SDL stops; the text then goes to standard error.
  void Close();

  // After the pages have changed size: the same face at the size for a page `pageHeight` rows high.
  void FitPage(int32_t pageHeight);

  // Black on white from (x, y), one line below the other; clipped to the surface.
  void DrawLines(const Surface& surface, int32_t x, int32_t y, std::string_view text);

 private:
  TTF_Font* font_ = nullptr;
  std::string file_;   // the face's file, for other sizes
  int pointSize_ = 0;
  std::string lastReported_;  // the text last written to standard error, so a paint does not repeat it
};

}  // namespace platform
