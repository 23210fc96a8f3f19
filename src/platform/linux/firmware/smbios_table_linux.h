#pragma once
// The live SMBIOS table as the Linux kernel exposes it: the entry point
// structure (for the version values) and the structure table in two files.

#include <string>

#include "smbios/smbios_table_source.h"

namespace korvane {

class LinuxSmbiosTableSource : public SmbiosTableSource {
 public:
  LinuxSmbiosTableSource();
  // Other files in the same layout (tests).
  LinuxSmbiosTableSource(std::string entry_point_path, std::string table_path);

  // Missing files give an empty table with kNoTable, a denied read an empty
  // table with kNoPermission; any other failure (not a regular file, a read
  // error, an entry point of an unknown kind) an empty table with
  // kUnreadable. Nothing throws.
  SmbiosTable ReadTable() const override;

 private:
  std::string entry_point_path_;
  std::string table_path_;
};

}  // namespace korvane
