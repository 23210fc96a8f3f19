#pragma once
// Running one hardware section writer against an SMBIOS table, and comparing
// what it wrote with a reviewed expected file.

#include <cstdint>
#include <string>
#include <vector>

#include "report/report_context.h"
#include "smbios/smbios_table_source.h"

namespace korvane::testing {

using SectionWriter = void (*)(ReportContext&);

// The bytes the writer appends to the report (CR LF lines, report code set,
// UTF-8 unless the test names another).
std::string RenderHardwareSection(SectionWriter writer, const SmbiosTable& table,
                                  const std::string& code_set = "UTF-8");
std::string RenderHardwareSectionFromDump(SectionWriter writer, const std::string& dump_path);

// Names of the real tables in tests/data/smbios (NAME of NAME.smbios), sorted.
std::vector<std::string> SmbiosFixtureNames();
std::string SmbiosFixturePath(const std::string& name);

// Compares `rendered` with tests/data/golden/<fixture>/<section>.txt. With the
// environment variable KORVANE_UPDATE_GOLDEN=1 the file is written instead
// (then read it against the decoders' rules before committing it).
void ExpectMatchesGolden(const std::string& rendered, const std::string& fixture, const std::string& section);

// Builds small SMBIOS tables by hand for edge cases.
class SmbiosTableBuilder {
 public:
  SmbiosTableBuilder(uint8_t major, uint8_t minor) {
    table_.raw.SMBIOSMajorVersion = major;
    table_.raw.SMBIOSMinorVersion = minor;
  }
  // A structure: its formatted area (header included: type, length and handle
  // are filled in from the arguments; `formatted` holds the bytes from offset 4
  // on) and its strings.
  SmbiosTableBuilder& Add(uint8_t type, uint16_t handle, const std::vector<uint8_t>& formatted,
                          const std::vector<std::string>& strings = {});
  // Raw bytes appended as they are (for broken tables).
  SmbiosTableBuilder& AddRaw(const std::vector<uint8_t>& bytes);
  SmbiosTableBuilder& EndOfTable(uint16_t handle = 0xFFFF) { return Add(127, handle, {}); }
  const SmbiosTable& Table() const { return table_; }

 private:
  SmbiosTable table_;
};

}  // namespace korvane::testing
