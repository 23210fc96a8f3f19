#pragma once
// What the window tests and the README's screenshot take from the virtual
// display.

#include <windows.h>

#include <vector>

namespace korvane::win32 {

// The colours of a screen area, row by row from the top.
std::vector<COLORREF> ScreenPixels(const RECT& area);

// An EnumThreadWindows callback that keeps a tooltip from popping up over
// the window in a picture (the display's pointer rests over it).
BOOL CALLBACK SilenceTooltip(HWND window, LPARAM);

}  // namespace korvane::win32
