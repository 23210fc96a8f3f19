#pragma once
// The raw SMBIOS table from WMI (class MSSmBios_RawSMBiosTables in the
// namespace root\WMI), or from the firmware-table query ('RSMB') when WMI
// answers without data.

#include <string>

#include "smbios/smbios_table_source.h"

namespace korvane {

// The machine to ask and the account to ask with; all empty for this
// machine. Handed to the connection only, never kept.
struct WmiTarget {
  std::string machine;
  std::string user;
  std::string password;
};

// Reads the first instance of the class on the target. An empty table
// (unavailable kNoTable) when WMI has no instance; throws with the system's
// text when COM or WMI fails.
SmbiosTable ReadWmiSmbiosTable(const WmiTarget& target);

// GetSystemFirmwareTable('RSMB'); kNoTable when the system has none.
SmbiosTable ReadFirmwareSmbiosTable();

class WindowsSmbiosTableSource : public SmbiosTableSource {
 public:
  SmbiosTable ReadTable() const override;
};

}  // namespace korvane
