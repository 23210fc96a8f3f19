#pragma once
// The window works in UTF-8 like the rest of the program; the Win32 calls
// take UTF-16. These convert at that border.

#include <string>
#include <string_view>

namespace korvane::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The text of a system error code, without the trailing line break.
std::string SystemErrorText(unsigned long code);

}  // namespace korvane::win32
