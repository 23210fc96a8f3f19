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

// Appends `utf8` (well-formed UTF-8) as a JSON string: in quotes, with the
// quote, the backslash and the control characters below 20h escaped (the
// short escapes where JSON has one, \u00xx otherwise); every other character
// as it stands.
void AppendJsonString(std::string& out, std::string_view utf8);

}  // namespace korvane
