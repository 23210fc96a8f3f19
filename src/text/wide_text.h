#pragma once
// UTF-8 program text to and from the C library's and the system's wide
// characters: UTF-16 on Windows, UTF-32 elsewhere (wide_text_windows.cpp,
// wide_text_posix.cpp). The conversion does not depend on the locale.

#include <string>
#include <string_view>

namespace korvane {

// Malformed UTF-8 bytes become U+FFFD.
std::wstring Utf8ToWide(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string WideToUtf8(std::wstring_view wide);
// A wide text up to its first NUL, or the whole buffer when it has none.
// Windows builds only.
std::string WideBufferToUtf8(const wchar_t* buffer, size_t capacity);
// Text in a Windows code page (CP_UTF8, CP_ACP ...) as UTF-16. Windows builds
// only.
std::wstring CodePageToWide(unsigned code_page, std::string_view text);

}  // namespace korvane
