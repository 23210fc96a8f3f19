#pragma once
// Text for the JSON document, which must be valid UTF-8 whatever the
// firmware or the system handed over.

#include <string>
#include <string_view>

namespace korvane {

// Sets `target` to the text unchanged when it is valid UTF-8; otherwise every
// byte becomes the character of the same value (as Latin-1 reads it), so no
// byte is lost. The target's storage is reused.
void SetJsonText(std::string& target, std::string_view bytes);

// Sets `key` to the member name of a field: its label up to the first ":",
// "=" or "%", in lower case with "_" between words, and the unit's suffix
// ("_mib"). Only a-z, 0-9 and "_" appear in it.
void SetFieldKey(std::string& key, std::string_view label, std::string_view unit_suffix);

}  // namespace korvane
