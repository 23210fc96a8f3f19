#pragma once
// SMBIOS dump files: 1 byte Used20CallingMethod, 1 byte major version, 1 byte
// minor version, 1 byte DMI revision, 4 bytes table Length (little-endian),
// then Length table bytes. No magic number, no checksum.

#include <cstdint>
#include <string>

#include "platform/smbios_table.h"
#include "smbios/smbios_types.h"

namespace korvane {

// Throws std::runtime_error naming the file when it is not a regular file,
// cannot be opened or holds fewer than 8 + Length bytes. Bytes after the
// table are ignored.
TRawSMBIOSData ReadSmbiosDumpFile(const std::string& path);
// The whole dump file: header and table.
std::string SmbiosDumpFileBytes(const TRawSMBIOSData& raw);
// Creates or truncates the file. Throws naming the file on failure.
void WriteSmbiosDumpFile(const std::string& path, const TRawSMBIOSData& raw);

// Finds the first valid SMBIOS 2.x entry point ("_SM_" ... "_DMI_", checksum
// 0) of any file and takes the table that directly follows the 31 bytes of
// the entry point, Structure Table Length bytes long (fewer when the file
// ends first). Used20CallingMethod is the value passed in. Throws
// "SMBIOS information not found in file <path>" when there is none.
TRawSMBIOSData FindSmbiosTableInFile(const std::string& path, uint8_t used20_calling_method);

// Conversions between the platform's table and the reader's raw data.
SmbiosTable ToSmbiosTable(const TRawSMBIOSData& raw);
TRawSMBIOSData ToRawSmbiosData(SmbiosTable table);

// A table source that reads an SMBIOS dump file on every call.
class SmbiosDumpFileSource : public SmbiosTableSource {
 public:
  explicit SmbiosDumpFileSource(std::string path) : path_(std::move(path)) {}
  SmbiosTable ReadTable() const override { return ToSmbiosTable(ReadSmbiosDumpFile(path_)); }

 private:
  std::string path_;
};

}  // namespace korvane
