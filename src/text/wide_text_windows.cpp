/*
 * Converts with the system's own functions, one call for the length and one to fill the string.
 * Lengths are passed explicitly, so no terminator is needed or counted, and empty input, input
 * longer than INT_MAX or a failed length call gives an empty text.
 */
#include <windows.h>

#include <climits>

#include "text/wide_text.h"

namespace korvane {

std::wstring CodePageToWide(unsigned code_page, std::string_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int size = static_cast<int>(text.size());
  // With flags 0 a malformed byte does not fail the call, as it would with MB_ERR_INVALID_CHARS.
  const int needed = MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0);
  if (needed <= 0) return {};
  std::wstring wide(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(code_page, 0, text.data(), size, wide.data(), needed);
  return wide;
}

std::wstring Utf8ToWide(std::string_view utf8) { return CodePageToWide(CP_UTF8, utf8); }

std::string WideToUtf8(std::wstring_view wide) {
  if (wide.empty() || wide.size() > INT_MAX) return {};
  const int size = static_cast<int>(wide.size());
  const int needed = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {};
  std::string utf8(static_cast<size_t>(needed), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), needed, nullptr, nullptr);
  return utf8;
}

std::string WideBufferToUtf8(const wchar_t* buffer, size_t capacity) {
  // The bound is tested before the character, so a full buffer without a NUL is not read past its
  // end.
  size_t length = 0;
  while (length < capacity && buffer[length] != L'\0') ++length;
  return WideToUtf8(std::wstring_view(buffer, length));
}

}  // namespace korvane
