/*
 * Assembles SMBIOS tables in memory for tests: each structure is encoded to bytes on its own, then
 * the pieces are joined in the given order under a version number.
 */
#include "smbios/smbios_table_builder.h"

namespace korvane::testing {

std::vector<uint8_t> Structure(uint8_t type, uint16_t handle, const std::vector<uint8_t>& fields,
                               const std::vector<std::string>& strings) {
  // The handle goes in low byte first: 0x1234 becomes 34 12. Length is a single byte, so at most
  // 251 bytes of fields fit.
  std::vector<uint8_t> bytes = {type, static_cast<uint8_t>(4 + fields.size()), static_cast<uint8_t>(handle),
                                static_cast<uint8_t>(handle >> 8)};
  bytes.insert(bytes.end(), fields.begin(), fields.end());
  for (const std::string& text : strings) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
  }
  // Each string brought its own NUL and one more closes the set. Without strings both are added
  // here, so a bare structure takes 6 bytes.
  if (strings.empty()) bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

TRawSMBIOSData Table(const std::vector<std::vector<uint8_t>>& structures, uint8_t major, uint8_t minor) {
  TRawSMBIOSData raw;
  raw.SMBIOSMajorVersion = major;
  raw.SMBIOSMinorVersion = minor;
  for (const auto& structure : structures) {
    raw.SMBIOSTableData.insert(raw.SMBIOSTableData.end(), structure.begin(), structure.end());
  }
  raw.Length = static_cast<uint32_t>(raw.SMBIOSTableData.size());
  return raw;
}

std::string SmbiosFixture(const std::string& name) { return std::string(KORVANE_FIXTURES_DIR) + "/smbios/" + name; }

}  // namespace korvane::testing
