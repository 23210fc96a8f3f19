#pragma once
// SMBIOS dump files. This program's own: 1 byte Used20CallingMethod, 1 byte
// major version, 1 byte minor version, 1 byte DMI revision, 4 bytes table
// Length (little-endian), then Length table bytes; no magic number, no
// checksum. dmidecode's (--dump-bin): an SMBIOS 2.x or 3.x entry point at
// offset 0, the table at the address it names (32).

#include <cstdint>
#include <string>

#include "smbios/smbios_table_source.h"
#include "smbios/smbios_types.h"

namespace korvane {

enum class SmbiosDumpFormat { kKorvane, kDmidecode };

// Reads either format, told apart by the entry point's anchor at offset 0.
// Throws std::runtime_error naming the file when it cannot be opened, is not
// a regular file or holds fewer table bytes than announced. Bytes after the
// table are ignored.
TRawSMBIOSData ReadSmbiosDumpFile(const std::string& path);
// The whole dump file: header (or dmidecode's entry point) and table.
std::string SmbiosDumpFileBytes(const TRawSMBIOSData& raw, SmbiosDumpFormat format = SmbiosDumpFormat::kKorvane);
// Creates or truncates the file. Throws naming the file on failure.
void WriteSmbiosDumpFile(const std::string& path, const TRawSMBIOSData& raw,
                         SmbiosDumpFormat format = SmbiosDumpFormat::kKorvane);

// Finds the first valid SMBIOS entry point of any regular file, on a 16-byte
// boundary: 2.x ("_SM_" ... "_DMI_") or 3.x ("_SM3_"), checksum 0. The table
// is read at the entry point's Structure Table Address when it lies there
// inside the file, clear of the entry point; otherwise it is taken to follow
// the entry point directly (31 bytes for 2.x). Its length is the entry
// point's (fewer bytes when the file ends first). Used20CallingMethod is the
// value passed in. Throws "SMBIOS information not found in file <path>" when
// there is none.
TRawSMBIOSData FindSmbiosTableInFile(const std::string& path, uint8_t used20_calling_method);

// A table source that reads an SMBIOS dump file on every call.
class SmbiosDumpFileSource : public SmbiosTableSource {
 public:
  explicit SmbiosDumpFileSource(std::string path) : path_(std::move(path)) {}
  SmbiosTable ReadTable() const override { return SmbiosTable(ReadSmbiosDumpFile(path_)); }

 private:
  std::string path_;
};

}  // namespace korvane
