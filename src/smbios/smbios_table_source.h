#pragma once
// Where the raw SMBIOS structure table comes from: the four header values and
// the table bytes, or an empty table and the reason why there is none.

#include <cstdint>
#include <string>
#include <vector>

namespace korvane {

// Why a source holds no table.
enum class SmbiosTableUnavailable {
  kNone,          // the table was read (it may still be empty)
  kNoTable,       // the machine offers no SMBIOS table at all
  kNoPermission,  // the table exists but this user may not read it
};

struct SmbiosTable {
  uint8_t used20_calling_method = 0;
  uint8_t major_version = 0;
  uint8_t minor_version = 0;
  uint8_t dmi_revision = 0;
  std::vector<uint8_t> data;  // the structure table
  SmbiosTableUnavailable unavailable = SmbiosTableUnavailable::kNone;
  std::string detail;  // for an unavailable table: what was tried and what the system said
};

class SmbiosTableSource {
 public:
  virtual ~SmbiosTableSource() = default;
  // Reads the table afresh on every call. An unavailable table is not an
  // error; any other failure throws with a text for the user.
  virtual SmbiosTable ReadTable() const = 0;
};

}  // namespace korvane
