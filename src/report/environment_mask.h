#pragma once
// Environment entries as the report shows them: values that look like
// credentials are hidden, since reports are shared and mailed.

#include <string>
#include <string_view>

namespace korvane {

// True when a variable of this name probably holds a credential: the name
// contains PASSWORD, PASSWD, SECRET, TOKEN, CREDENTIAL or APIKEY, or ends in
// KEY (letter case ignored).
bool IsSecretVariableName(std::string_view name);

// The entry "name=value" with the value replaced by "******" when the name
// is a secret one; other entries unchanged.
std::string MaskEnvironmentEntry(std::string_view entry);

}  // namespace korvane
