/*
 * Copies a screen area through a 32-bit memory bitmap into a plain list of colours. The copy holds
 * whatever is visible at that moment, so the callback that switches tooltips off has to run over
 * the windows first.
 */
#include "screen_capture.h"

#include <commctrl.h>

namespace korvane::win32 {

std::vector<COLORREF> ScreenPixels(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  std::vector<COLORREF> pixels;
  if (width <= 0 || height <= 0) return pixels;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  // GDI may still hold the copy in its batch; the bits must not be read directly before it is
  // flushed.
  GdiFlush();
  const auto* quads = static_cast<const RGBQUAD*>(bits);
  pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Rows of 32-bit pixels have no padding, so one index runs through the whole picture.
  for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i) {
    pixels.push_back(RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue));
  }
  // A bitmap cannot be deleted properly while it is selected into a device context.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

BOOL CALLBACK SilenceTooltip(HWND window, LPARAM) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (lstrcmpiW(name, TOOLTIPS_CLASSW) == 0) SendMessageW(window, TTM_ACTIVATE, FALSE, 0);
  // TRUE keeps the enumeration going to the next window.
  return TRUE;
}

}  // namespace korvane::win32
