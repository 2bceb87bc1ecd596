// text_size.h -- how large the text over the picture is drawn on a page of any size.
#pragma once

#include <cstdint>

namespace platform {

// The size of text on a page `pageHeight` rows high, for text of `classicSize` on the classic
// page, in the unit the window measures its font in: the same on the classic page and on smaller
// ones, grown in proportion on a taller page so that it reads the same at the size it is seen.
int32_t TextSizeForPage(int32_t classicSize, int32_t pageHeight);

}  // namespace platform
