#pragma once
// Values as the report shows them: what looks like a credential is hidden,
// since reports are shared and mailed. One rule for environment entries and
// auto-run command lines:
// - by name: a variable or option whose name matches kSecretNameRules
//   (environment_mask.cpp) has its value replaced by "******";
// - by value: the password of any "scheme://user:password@host" URL is
//   replaced by "******";
// - in command lines also the value after "-p" ("-p x" and "-px").

#include <string>
#include <string_view>

namespace korvane {

// True when a variable (or option) of this name probably holds a credential
// (letter case ignored; "-" counts as "_").
bool IsSecretVariableName(std::string_view name);

// The text with the password of every "scheme://user:password@" URL masked.
std::string MaskUrlPasswords(std::string_view text);

// The entry "name=value" with the value replaced by "******" when the name
// is a secret one, otherwise with URL passwords masked.
std::string MaskEnvironmentEntry(std::string_view entry);

// A command line with the values of secret options ("--password x",
// "--token=x", "-p x", "-px") and URL passwords masked.
std::string MaskCommandLine(std::string_view command);

}  // namespace korvane
