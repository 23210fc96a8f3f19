// FindSmbiosTableInFile: the search for an SMBIOS entry point with its table
// in any file (a firmware or memory image, for example).

#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>

#include "smbios/regular_file.h"
#include "smbios/smbios_dump_file.h"
#include "smbios/smbios_entry_point.h"

namespace korvane {
namespace {

constexpr uint64_t kAnchorStep = 16;  // entry points sit on 16-byte boundaries
// The file is scanned in large blocks; each block reads a little past its end
// so that an entry point at its last step is whole (the Length byte is 8-bit).
constexpr uint64_t kBlockSize = 4 * 1024 * 1024;
constexpr uint64_t kBlockOverlap = 256;
// A 2.x entry point was always taken as 31 bytes with its table behind them.
constexpr uint64_t kLegacyEntrySize = 31;

// The table of the entry point at `position`: at its Structure Table Address
// when a table starts there inside the file, clear of the entry point (a
// dmidecode dump, a memory image from address 0); otherwise directly behind
// the entry point, for files made that way. Address 0 never holds the table.
// Nothing when the table would start past the end.
std::optional<TRawSMBIOSData> TableOf(std::FILE* file, uint64_t file_size, uint64_t position,
                                      const SmbiosEntryPoint& entry) {
  const uint64_t entry_size = entry.version.major_version >= 3 && entry.length > 0 ? entry.length : kLegacyEntrySize;
  const uint64_t entry_end = position + std::max<uint64_t>(entry.length, entry_size);
  const uint64_t address = entry.table_address;
  TRawSMBIOSData raw;
  raw.SMBIOSMajorVersion = entry.version.major_version;
  raw.SMBIOSMinorVersion = entry.version.minor_version;
  raw.DmiRevision = entry.version.entry_point_revision;
  if (address != 0 && address < file_size && entry.table_length <= file_size - address &&
      (address >= entry_end || address + entry.table_length <= position)) {
    raw.SMBIOSTableData = ReadUpTo(file, address, entry.table_length);
    // A structure header there (Length of at least 4) or an empty table.
    if (raw.SMBIOSTableData.size() < 2 || raw.SMBIOSTableData[1] >= 4) {
      raw.Length = static_cast<uint32_t>(raw.SMBIOSTableData.size());
      return raw;
    }
  }
  const uint64_t start = position + entry_size;
  if (start >= file_size) return std::nullopt;
  // A table cut by the end of the file keeps the bytes that are there.
  raw.SMBIOSTableData = ReadUpTo(file, start, entry.table_length);
  raw.Length = static_cast<uint32_t>(raw.SMBIOSTableData.size());
  return raw;
}

}  // namespace

TRawSMBIOSData FindSmbiosTableInFile(const std::string& path, uint8_t used20_calling_method) {
  const std::string what = "Cannot read";
  OwnedFile file = OpenRegularFile(path, what);
  const uint64_t file_size = FileSize(file.get(), path, what);
  std::vector<uint8_t> buffer(kBlockSize + kBlockOverlap);
  for (uint64_t block = 0; block < file_size; block += kBlockSize) {
    const std::span<const uint8_t> bytes(buffer.data(), ReadAt(file.get(), block, buffer.data(), buffer.size()));
    // A rejected anchor (no "_DMI_", a bad checksum) moves on by one step, so
    // a real entry point right behind it is still found.
    for (size_t offset = 0; offset < bytes.size() && offset < kBlockSize; offset += kAnchorStep) {
      if (bytes[offset] != '_') continue;
      const auto entry = ParseCheckedSmbiosEntryPoint(bytes.subspan(offset));
      if (!entry) continue;
      if (auto raw = TableOf(file.get(), file_size, block + offset, *entry)) {
        raw->Used20CallingMethod = used20_calling_method;
        return std::move(*raw);
      }
    }
  }
  throw std::runtime_error("SMBIOS information not found in file " + path);
}

}  // namespace korvane
