#pragma once
// The completion scripts of bash and zsh for korvane-report, made from the
// options below and the section table, so that a new section or option is
// completed without editing a script.

#include <string>
#include <span>
#include <string_view>

namespace korvane {

// What an option's value is, for completing it.
enum class OptionValue { kNone, kFile, kTwoFiles, kFormat, kDumpFormat, kSections, kShell };

struct CompletedOption {
  std::string_view name;   // "--output"
  std::string_view alias;  // "-o", or empty
  OptionValue value;
  std::string_view help;  // a few words; no quotes, brackets or colons
};

// Every option korvane-report takes, in the order --help lists them.
std::span<const CompletedOption> CompletedOptions();

// The script for `shell` ("bash" or "zsh"); throws std::invalid_argument
// for another.
std::string ShellCompletionScript(std::string_view shell);

}  // namespace korvane
