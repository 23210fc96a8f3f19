#pragma once

#include <string>

#include "smbios/smbios_dump_file.h"
#include "smbios/smbios_table_source.h"

namespace korvane::testing {

// Hands out whatever table the test put in `table` (empty by default, as on a
// machine without SMBIOS) and counts how often it was asked.
struct FakeSmbiosTableSource : SmbiosTableSource {
  SmbiosTable table;
  mutable int reads = 0;
  SmbiosTable ReadTable() const override {
    ++reads;
    return table;
  }

  // Takes the table from an SMBIOS dump file (the fixtures are such files).
  void LoadDump(const std::string& path) { table = SmbiosTable(ReadSmbiosDumpFile(path)); }
};

}  // namespace korvane::testing
