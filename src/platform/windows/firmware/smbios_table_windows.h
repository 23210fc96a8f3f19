#pragma once
// The raw SMBIOS table from WMI (class MSSmBios_RawSMBiosTables in the
// namespace root\WMI), or from the firmware-table query ('RSMB') when WMI
// answers without data, fails or does not answer in time.

#include <chrono>
#include <functional>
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

// The two ways to the table, and how long WMI may take.
struct SmbiosTableReaders {
  std::function<SmbiosTable()> wmi;       // may throw
  std::function<SmbiosTable()> firmware;  // kNoTable when there is none
  std::chrono::milliseconds wmi_deadline{15000};
};

class WindowsSmbiosTableSource : public SmbiosTableSource {
 public:
  // This machine's WMI and firmware-table query.
  WindowsSmbiosTableSource();
  explicit WindowsSmbiosTableSource(SmbiosTableReaders readers) : readers_(std::move(readers)) {}
  // WMI on a thread of its own, waited for until the deadline: a broken WMI
  // service that never answers is left behind, not waited for. Unreadable,
  // with what each way said, only when both fail.
  SmbiosTable ReadTable() const override;

 private:
  SmbiosTableReaders readers_;
};

}  // namespace korvane
