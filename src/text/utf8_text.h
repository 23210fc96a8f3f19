#pragma once
// Small operations on UTF-8 program text that count characters, not bytes.

#include <string>
#include <string_view>

namespace korvane {

// The text cut to at most `max_chars` characters, never inside a character.
std::string CutToCharacters(std::string_view utf8, size_t max_chars);

// Each byte as the character of the same value, as Latin-1 reads it.
std::string Latin1ToUtf8(std::string_view latin1);

// Orders two texts without regard to ASCII letter case; texts equal in that
// order keep a fixed order by their bytes.
bool LessIgnoringCase(std::string_view a, std::string_view b);

}  // namespace korvane
