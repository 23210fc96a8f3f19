#include "platform/linux/software/systemd_enabled_units_linux.h"

#include <set>

#include "platform/linux/support/files_linux.h"
#include "platform/linux/support/key_file_linux.h"

namespace korvane {
namespace {

// Far above any unit file a person or package writes.
constexpr size_t kLargestUnitFile = 1 << 20;

}  // namespace

std::string UnitExecStart(std::string_view unit_text) {
  std::string command;
  for (const std::string& value :
       KeyFileValues(unit_text, "Service", "ExecStart", {.backslash_continues_line = true})) {
    if (value.empty()) {
      command.clear();
      continue;
    }
    if (!command.empty()) command += " ; ";
    command += value;
  }
  return command;
}

std::vector<AutoRunEntry> ReadEnabledUnits(const std::string& unit_folder) {
  std::vector<AutoRunEntry> units;
  std::set<std::string> seen;
  for (const std::string& folder : DirectoryNames(unit_folder)) {
    if (!folder.ends_with(".wants")) continue;
    const std::string wants = unit_folder + "/" + folder;
    for (const std::string& unit : DirectoryNames(wants)) {
      if (unit[0] == '.' || !seen.insert(unit).second) continue;
      // The link leads to the unit file; a broken link, or one to what is no
      // plain file, leaves the command empty.
      const auto text = ReadUserFile(wants + "/" + unit, kLargestUnitFile);
      units.push_back(AutoRunEntry{unit, text ? UnitExecStart(*text) : std::string()});
    }
  }
  return units;
}

}  // namespace korvane
