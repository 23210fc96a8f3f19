#pragma once
// Values as the report shows them: what looks like a credential is hidden
// ("******"), since reports are shared and mailed. One rule for environment
// entries, auto-run command lines and the file names of auto-start entries,
// made of two tables (environment_mask.cpp):
// - kSecretNameRules: names of variables, options, query parameters, header
//   fields and "name=value" keys whose value is a secret;
// - kOptionRules: command-line options that take a secret whatever their
//   name says ("-pX", "-u user:X", "-U user%X", "-P X").
// Forms found in any value: "scheme://user:password@", a token as the user
// of an http(s) URL, "name=value" with a secret name (also quoted, in query
// strings, connection strings and "-Dname=value"), "Name: value" header
// lines with a secret name, "Bearer X" and "Basic X". A quoted argument that
// holds blanks ("sh -c '...'") is read as a command line of its own.

#include <string>
#include <string_view>

namespace korvane {

// True when a variable (or option, parameter, header field) of this name
// probably holds a credential (letter case ignored; "-" and "." count as
// "_").
bool IsSecretVariableName(std::string_view name);

// The text with the secrets of URLs, "name=value" pairs, header lines and
// authorization schemes masked.
std::string MaskSecretsInText(std::string_view text);

// The entry "name=value" with the value replaced by "******" when the name
// is a secret one, otherwise with the secrets inside the value masked as in
// a command line.
std::string MaskEnvironmentEntry(std::string_view entry);

// A command line with the values of secret options ("--password x",
// "--token=x", "-p x", "-px", "-u user:x") and the secrets of MaskSecretsInText
// masked, also inside quoted arguments.
std::string MaskCommandLine(std::string_view command);

// A file name (of an auto-start entry) with the secrets of MaskSecretsInText
// masked; the extension stays.
std::string MaskFileName(std::string_view name);

}  // namespace korvane
