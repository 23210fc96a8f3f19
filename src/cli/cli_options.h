#pragma once
// Command-line options of korvane-report.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvane {

struct CliOptions {
  bool help = false;
  bool version = false;
  bool html = false;
  std::optional<std::string> output;       // -o FILE; "-" is standard output
  std::optional<std::string> smbios_file;  // --smbios-file DUMP: the table the hardware sections read
  std::optional<std::string> save_smbios;  // --save-smbios FILE: save the table as a dump and stop
  // --find-smbios IMAGE FILE: save the table behind a 2.x entry point of IMAGE as a dump and stop
  std::optional<std::pair<std::string, std::string>> find_smbios;
  // --dump-format dmidecode: the saved dump is one that dmidecode --from-dump reads
  bool dmidecode_dump = false;
  // What the report holds and how it is written.
  bool json = false;                    // --format json (text is the default)
  bool prometheus = false;              // --format prometheus: metrics for node-exporter's textfile collector
  bool redact = false;                  // --redact
  std::optional<std::string> sections;  // --sections LIST
  bool list_sections = false;           // --list-sections
  bool all = false;                     // --all: the default sections and every extra one
  // --edid-file FILE: the Monitors section decodes FILE instead of the
  // system's monitors (the only section unless others are chosen)
  std::optional<std::string> edid_file;
  std::optional<std::string> completion;  // --completion bash|zsh: print the shell's completion script
};

// Throws std::invalid_argument with a message for the user on bad input.
CliOptions ParseCliOptions(const std::vector<std::string>& args);

const char* CliUsage();

}  // namespace korvane
