// status_font.cpp -- status lines rendered with SDL2_ttf into a paint surface.
#include "platform/sdl/status_font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>

#include "platform/text_lines.h"
#include "platform/text_size.h"

namespace platform {
namespace {

// About the height of the system font a default device context draws with, on the classic page.
constexpr int kPointSize = 12;

// The file of the best system match for a sans-serif face, or "" when fontconfig has none.
std::string FindFontFile() {
  std::string path;
  if (FcInit() == FcFalse) {
    return path;
  }
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* file = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    path = reinterpret_cast<const char*>(file);
  }
  if (match != nullptr) {
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcFini();  // the path is copied: fontconfig's tables are not needed again
  return path;
}

// Copies an RGB888 surface into `target` at (x, y), clipped.
void Blend(const Surface& target, int32_t x, int32_t y, SDL_Surface* glyphs) {
  const Rect area = Intersect(Rect{x, y, x + glyphs->w, y + glyphs->h}, target.clip);
  if (IsEmpty(area)) {
    return;
  }
  for (int32_t row = area.top; row < area.bottom; ++row) {
    const auto* from = static_cast<const uint32_t*>(glyphs->pixels) +
                       static_cast<ptrdiff_t>(row - y) * (glyphs->pitch / 4) + (area.left - x);
    uint32_t* to = target.pixels + static_cast<ptrdiff_t>(row - target.clip.top) * target.pitch +
                   (area.left - target.clip.left);
    std::memcpy(to, from, static_cast<size_t>(area.right - area.left) * sizeof(uint32_t));
  }
}

}  // namespace

StatusFont::~StatusFont() {
  Close();
}

void StatusFont::Close() {
  if (font_ != nullptr) {
    TTF_CloseFont(font_);
    font_ = nullptr;
  }
}

bool StatusFont::Open(int32_t pageHeight, std::string& error) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
    return false;
  }
  const std::string file = FindFontFile();
  if (file.empty()) {
    error = "fontconfig finds no font";
    return false;
  }
  const int size = TextSizeForPage(kPointSize, pageHeight);
  font_ = TTF_OpenFont(file.c_str(), size);
  if (font_ == nullptr) {
    error = file + ": " + TTF_GetError();
    return false;
  }
  file_ = file;
  pointSize_ = size;
  return true;
}

void StatusFont::FitPage(int32_t pageHeight) {
  const int size = TextSizeForPage(kPointSize, pageHeight);
  if (font_ == nullptr || size == pointSize_) {
    return;
  }
  if (TTF_Font* resized = TTF_OpenFont(file_.c_str(), size)) {
    TTF_CloseFont(font_);
    font_ = resized;
    pointSize_ = size;
  }  // else the text keeps its size: still readable, if not in proportion
}

void StatusFont::DrawLines(const Surface& target, int32_t x, int32_t y, std::string_view text) {
  if (font_ == nullptr) {
    if (text != lastReported_) {
      lastReported_ = text;
      std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
    return;
  }
  if (target.pixels == nullptr) {
    return;
  }
  const SDL_Color black{0, 0, 0, 255};
  const SDL_Color white{255, 255, 255, 255};
  const int lineSkip = TTF_FontLineSkip(font_);
  for (std::string_view line : SplitLines(text)) {
    if (!line.empty()) {
      const std::string copy(line);
      SDL_Surface* shaded = TTF_RenderUTF8_Shaded(font_, copy.c_str(), black, white);
      SDL_Surface* glyphs = shaded != nullptr ? SDL_ConvertSurfaceFormat(shaded, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
      if (glyphs != nullptr) {
        Blend(target, x, y, glyphs);
        SDL_FreeSurface(glyphs);
      }
      SDL_FreeSurface(shaded);
    }
    y += lineSkip;
  }
}

}  // namespace platform
