#pragma once
// Where the raw SMBIOS structure table comes from: the four header values and
// the table bytes, or an empty table and the reason why there is none. The
// platform back ends implement the source; the reader takes what it reads.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "smbios/smbios_types.h"

namespace korvane {

// Why a source holds no table.
enum class SmbiosTableUnavailable {
  kNone,          // the table was read (it may still be empty)
  kNoTable,       // the machine offers no SMBIOS table at all
  kNoPermission,  // the table exists but this user may not read it
  kUnreadable,    // the table exists but cannot be read or makes no sense
};

// Why the table is missing, in words for the user ("reading the firmware's
// SMBIOS table needs root rights"); empty for kNone. The report's remark and
// the command line's errors both say it this way.
std::string_view SmbiosUnavailableReason(SmbiosTableUnavailable why);

// What a source read: the table as the reader holds it, or an empty one and why.
struct SmbiosTable {
  SmbiosTable() = default;
  explicit SmbiosTable(TRawSMBIOSData table) : raw(std::move(table)) {}

  TRawSMBIOSData raw;
  SmbiosTableUnavailable unavailable = SmbiosTableUnavailable::kNone;
  std::string detail;  // for an unavailable table: what was tried and what the system said
};

// The largest structure table an SMBIOS entry point can announce (3.x: a
// 32-bit maximum size); no source reads more.
constexpr uint64_t kMaxSmbiosTableSize = 0xFFFFFFFFu;

class SmbiosTableSource {
 public:
  virtual ~SmbiosTableSource() = default;
  // Reads the table afresh on every call. An unavailable table is not an
  // error; any other failure throws with a text for the user.
  virtual SmbiosTable ReadTable() const = 0;
};

// A table already read, handed out again on every call.
class StoredSmbiosTableSource : public SmbiosTableSource {
 public:
  explicit StoredSmbiosTableSource(SmbiosTable table) : table_(std::move(table)) {}
  SmbiosTable ReadTable() const override { return table_; }

 private:
  SmbiosTable table_;
};

}  // namespace korvane
