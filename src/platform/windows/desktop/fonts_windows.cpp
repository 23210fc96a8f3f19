/*
 * Lists the font families of the screen by having GDI call AddFontFamily, with the result vector
 * passed through the LPARAM.
 */
#include "platform/windows/desktop/fonts_windows.h"

#include <windows.h>

#include <iterator>

#include "text/wide_text.h"

namespace korvane {
namespace {

int CALLBACK AddFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
  reinterpret_cast<std::vector<std::string>*>(found)->push_back(
      WideBufferToUtf8(font->lfFaceName, std::size(font->lfFaceName)));
  return 1;
}

}  // namespace

std::vector<std::string> WindowsFontSource::FontFamilies() const {
  std::vector<std::string> families;
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return families;
  LOGFONTW pattern{};
  // With DEFAULT_CHARSET a family is reported once per character set it supports, so the result
  // can hold duplicates.
  pattern.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(screen, &pattern, AddFontFamily, reinterpret_cast<LPARAM>(&families), 0);
  ReleaseDC(nullptr, screen);
  return families;
}

}  // namespace korvane
