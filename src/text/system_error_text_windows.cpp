/*
 * Lets Windows write its message into a fixed buffer and trims the end; a failed call leaves no
 * text, which selects the numbered fallback.
 */
#include <windows.h>

#include "text/system_error_text.h"
#include "text/wide_text.h"

namespace korvane {

std::string SystemErrorText(uint32_t code) {
  wchar_t buffer[512] = {};
  // Inserts are ignored because no arguments are passed for placeholders such as %1.
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer,
                                 static_cast<DWORD>(std::size(buffer)), nullptr);
  std::string text = WideBufferToUtf8(buffer, n);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  if (text.empty()) text = "error " + std::to_string(code);
  return text;
}

}  // namespace korvane
