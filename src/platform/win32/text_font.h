// text_font.h -- the font of the text over the picture: the device context's own on the classic
// page, a larger one made for a taller page.
#pragma once

#include "platform/win32/win32_window.h"

namespace platform {

// At creation and whenever the picture has changed size, on the user-interface thread: the font
// for a page of `client`'s height. On the classic page and smaller ones that is the device
// context's default font (`textFont` null); on a taller page the system's message face, of the
// default font's weight and of its height grown in proportion (TextSizeForPage), made here once
// for that size. The font made for the size before is released.
void FitTextFont(Window* window);

// The font made for a taller page, if any, released; at destroy.
void ReleaseTextFont(Window* window);

}  // namespace platform
