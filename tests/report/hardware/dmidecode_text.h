#pragma once
// dmidecode's text of a table (tests/data/smbios/NAME.dmidecode.txt), read
// into its structures: an independent decoding the sections are checked
// against.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvane::testing {

struct DmidecodeStructure {
  uint16_t handle = 0;
  uint8_t type = 0;
  // "Key: Value" lines in order; a key followed by an indented list holds its
  // items joined with ", ".
  std::vector<std::pair<std::string, std::string>> fields;
  // The first value printed under `key` (structures of several devices print
  // a key once per device); nullopt when dmidecode printed none.
  std::optional<std::string> Get(std::string_view key) const;
};

struct DmidecodeText {
  // From "SMBIOS 2.7 present." (3.0.0 reads as 3.0).
  uint8_t major = 0;
  uint8_t minor = 0;
  std::vector<DmidecodeStructure> structures;
  std::vector<const DmidecodeStructure*> OfType(uint8_t type) const;
  const DmidecodeStructure* WithHandle(uint16_t handle) const;
};

DmidecodeText ReadDmidecodeText(const std::string& path);

}  // namespace korvane::testing
