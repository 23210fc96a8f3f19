#pragma once
// UTF-8 program text to and from the UTF-16 text of the Windows wide-character
// calls. Windows builds only.

#include <string>
#include <string_view>

namespace korvane {

// Malformed UTF-8 bytes become U+FFFD.
std::wstring Utf8ToWide(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string WideToUtf8(std::wstring_view wide);
// A wide text up to its first NUL, or the whole buffer when it has none.
std::string WideBufferToUtf8(const wchar_t* buffer, size_t capacity);

}  // namespace korvane
