// windows_api.h -- windows.h for the Win32 variant, without the macros that would rename the
// platform interface's own CreateWindow, GetMessage, DrawText and the like. The wide (W) calls are
// named explicitly wherever one is made.
#pragma once

#include <windows.h>

#undef CreateWindow
#undef DefWindowProc
#undef DispatchMessage
#undef DrawText
#undef GetMessage
#undef PostMessage
