/*
 * Paints one owner-drawn button in layers: the face, the caption over it and, when the item state
 * asks for it, a focus rectangle on top. The item state also picks the pressed and disabled looks,
 * and the high-contrast flag swaps the gradient and the fixed caption colours for system ones. Mix
 * supplies the colour of each gradient column.
 */
#include "app/win32/gradient_button.h"

#include <algorithm>
#include <string>

#include "app/form1_layout.h"

namespace korvane::win32 {
namespace {

// A pressed button is drawn this much darker (in 1/100).
constexpr int kPressedShade = 87;

// Blends each channel linearly; positions past kGradientSpan keep the end colour. The blend is
// rounded first and then darkened in whole numbers, so a pressed 200 becomes 200 * 87 / 100 = 174.
COLORREF Mix(double at, bool pressed) {
  const double t = std::clamp(at / kGradientSpan, 0.0, 1.0);
  int channel[3];
  for (int i = 0; i < 3; ++i) {
    const double value = kGradientFrom[i] + (kGradientTo[i] - kGradientFrom[i]) * t;
    channel[i] = static_cast<int>(value + 0.5) * (pressed ? kPressedShade : 100) / 100;
  }
  return RGB(channel[0], channel[1], channel[2]);
}

}  // namespace

void DrawGradientButton(const DRAWITEMSTRUCT& item, bool high_contrast) {
  const HDC dc = item.hDC;
  const RECT area = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  // At least 1, since it divides the column offset; with 100 columns the positions run from 0 to
  // 0.99.
  const int width = std::max(1L, area.right - area.left);
  if (high_contrast) {
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = area;
    DrawEdge(dc, &edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  } else {
    // One column at a time: angle 0 runs from left to right.
    for (LONG x = area.left; x < area.right; ++x) {
      const HBRUSH brush = CreateSolidBrush(Mix(static_cast<double>(x - area.left) / width, pressed));
      const RECT column{x, area.top, x + 1, area.bottom};
      FillRect(dc, &column, brush);
      DeleteObject(brush);
    }
  }

  const int length = GetWindowTextLengthW(item.hwndItem);
  // One place more for the null that GetWindowTextW writes, dropped again by the resize.
  std::wstring caption(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(item.hwndItem, caption.data(), length + 1);
  caption.resize(static_cast<size_t>(length));
  RECT text_area = area;
  if (pressed) OffsetRect(&text_area, 1, 1);
  // The button's own font (bold on btn1), whatever the DC holds.
  const auto font = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
  const HGDIOBJ old_font = font != nullptr ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  if (high_contrast) {
    SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  } else {
    SetTextColor(dc, disabled ? RGB(0xE0, 0xE0, 0xE0) : RGB(0xFF, 0xFF, 0xFF));
  }
  DrawTextW(dc, caption.c_str(), length, &text_area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (old_font != nullptr) SelectObject(dc, old_font);

  if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
    RECT focus = area;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}

}  // namespace korvane::win32
