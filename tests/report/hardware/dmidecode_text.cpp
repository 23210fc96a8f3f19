/*
 * Turns the text dmidecode prints for a table into a version and a list of structures, and finds
 * structures and fields in the result. ReadDmidecodeText goes line by line with a pointer to the
 * open structure: a "Handle" line opens one, indented lines fill it and a blank line closes it.
 */
#include "report/hardware/dmidecode_text.h"

#include <cstdio>
#include <fstream>

namespace korvane::testing {

std::optional<std::string> DmidecodeStructure::Get(std::string_view key) const {
  for (const auto& [name, value] : fields) {
    if (name == key) return value;
  }
  return std::nullopt;
}

// The pointers lead into `structures`, so they hold only while this object lives and the vector is
// unchanged.
std::vector<const DmidecodeStructure*> DmidecodeText::OfType(uint8_t type) const {
  std::vector<const DmidecodeStructure*> found;
  for (const DmidecodeStructure& s : structures) {
    if (s.type == type) found.push_back(&s);
  }
  return found;
}

const DmidecodeStructure* DmidecodeText::WithHandle(uint16_t handle) const {
  for (const DmidecodeStructure& s : structures) {
    if (s.handle == handle) return &s;
  }
  return nullptr;
}

DmidecodeText ReadDmidecodeText(const std::string& path) {
  DmidecodeText text;
  std::ifstream in(path);
  DmidecodeStructure* current = nullptr;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    unsigned handle = 0, type = 0, length = 0, major = 0, minor = 0;
    if (std::sscanf(line.c_str(), "Handle 0x%x, DMI type %u, %u bytes", &handle, &type, &length) == 3) {
      current = &text.structures.emplace_back();
      current->handle = static_cast<uint16_t>(handle);
      current->type = static_cast<uint8_t>(type);
    } else if (std::sscanf(line.c_str(), "SMBIOS %u.%u", &major, &minor) == 2 && current == nullptr) {
      text.major = static_cast<uint8_t>(major);
      text.minor = static_cast<uint8_t>(minor);
    } else if (current != nullptr && line.starts_with("\t\t")) {
      // This branch must come before the one-tab branch, because a list line also starts with one
      // tab. An item joins the key read last: "A" and "B" under an empty value give "A, B".
      if (current->fields.empty()) continue;
      std::string& value = current->fields.back().second;
      value += (value.empty() ? "" : ", ") + line.substr(2);
    } else if (current != nullptr && line.starts_with("\t")) {
      const size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      // "Key: Value", or "Key:" before a list.
      const size_t value_start = line.compare(colon, 2, ": ") == 0 ? colon + 2 : line.size();
      current->fields.emplace_back(line.substr(1, colon - 1), line.substr(value_start));
    } else if (line.empty()) {
      current = nullptr;
    }
  }
  return text;
}

}  // namespace korvane::testing
