#pragma once
// The face of an owner-drawn button: the aqua to teal gradient with the
// caption in white.

#include <windows.h>

namespace korvane::win32 {

// Paints the button of a WM_DRAWITEM: pressed buttons darker with the
// caption moved by one pixel, a focus rectangle when focused. In a
// high-contrast theme the face and caption take the system's button colours.
void DrawGradientButton(const DRAWITEMSTRUCT& item, bool high_contrast = false);

}  // namespace korvane::win32
