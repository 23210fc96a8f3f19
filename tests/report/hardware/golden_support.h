#pragma once
// Running one hardware section writer against an SMBIOS table, and comparing
// what it wrote with a reviewed expected file.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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
// dmidecode's text of the same table (NAME.dmidecode.txt).
std::string DmidecodeTextPath(const std::string& name);

// The SMBIOS writer behind each section of the section table that reads the
// table, by the section's key. Its text for a real table is that table's
// golden of the section (the section's own writer may print lines of the
// system before it).
struct SmbiosSectionWriter {
  std::string_view key;
  SectionWriter writer;
};
std::span<const SmbiosSectionWriter> SmbiosSectionWriters();
// nullptr when no SMBIOS writer has the key.
SectionWriter SmbiosWriterOf(std::string_view key);

// tests/data/golden/<fixture>/<name>.txt
std::string GoldenPath(const std::string& fixture, const std::string& name);

// Compares `rendered` with tests/data/golden/<fixture>/<name>.txt. With the
// environment variable KORVANE_UPDATE_GOLDEN=1 a file that differs is
// rewritten and the test fails, naming it: every rewrite is seen, and read
// against the decoders' rules, before it is committed.
void ExpectMatchesGolden(const std::string& rendered, const std::string& fixture, const std::string& name);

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
