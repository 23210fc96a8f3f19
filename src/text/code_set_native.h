#pragma once
// The system half of the report's code set: naming the locale's code set and
// converting text to and from it. One implementation per system
// (code_set_posix.cpp, code_set_windows.cpp).

#include <string>
#include <string_view>

namespace korvane::code_set_native {

// The name of the code set of the user's locale.
std::string LocaleCodeSetName();

// UTF-8 text (already checked to be well formed where it matters) to the named
// code set; a character the code set cannot hold becomes "?".
std::string FromUtf8(std::string_view utf8, const std::string& code_set);

// Text in the locale's own code set to UTF-8.
std::string LocaleTextToUtf8(std::string_view native);

// Length of the UTF-8 sequence starting at text[pos], or 0 when malformed.
size_t Utf8SequenceLength(std::string_view text, size_t pos);
// The text with every malformed byte replaced by "?".
std::string SanitizeUtf8(std::string_view text);
bool NameIsUtf8(const std::string& name);

}  // namespace korvane::code_set_native
