// window_rules.h -- the message rules that Win32 sets and every window variant follows alike: what
// the default procedure does, that a destroyed window receives nothing more, and how the quit
// message ends the message loop. Written once here; each variant supplies the hooks below.
#pragma once

#include <cstdint>

#include "platform/messages.h"

namespace platform {

// Hooks each variant defines, all called on the user-interface thread.

// True once the window has received kWmDestroy.
bool IsDestroyed(const Window* window);

// Marks the whole window painted, as a paint that drew nothing would.
void ValidateWindow(Window* window);

// What the window system itself does with a message no rule here handles: 0 where it does nothing.
intptr_t SystemDefault(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Hands a message of a live window to its window procedure and returns the result.
intptr_t DeliverMessage(const Message& message);

// For each variant's GetMessage, before it looks at anything else: true once PostQuitMessage has
// been called, with the quit message in `message`; the quit is then used up.
bool TakeQuitMessage(Message& message);

}  // namespace platform
