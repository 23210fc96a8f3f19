#pragma once
// Text for the JSON document, which must be valid UTF-8 whatever the
// firmware or the system handed over.

#include <string>
#include <string_view>

namespace korvane {

// The text unchanged when it is valid UTF-8; otherwise every byte becomes the
// character of the same value (as Latin-1 reads it), so no byte is lost.
std::string JsonText(std::string_view bytes);

// The member name of a field: its label up to the first ":", "=" or "%",
// in lower case with "_" between words, and the unit's suffix ("_mib").
std::string FieldKeyFromLabel(std::string_view label, std::string_view unit_suffix);

}  // namespace korvane
