// display_input.h -- what the display window does with keys, the pointer, the game controller and
// its own visibility: each becomes a call on the listener.
#pragma once

#include <cstdint>

#include "display/display.h"
#include "platform/messages.h"

namespace display {

// User-interface thread, from the window procedure. True when `message` is a key, pointer, wheel
// or controller message, which the window procedure then answers with 0.
bool HandleInputMessage(Display& d, platform::Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// kWmSize and kWmShowWindow: whether the window can be seen, told to the listener. The window
// procedure passes both on to the default as well.
void NoteWindowState(Display& d, uint32_t message, uintptr_t wParam);

// Escape: releases a captured pointer; true when there was one, so the window stays open.
bool ReleasePointer(Display& d, platform::Window* window);

}  // namespace display
