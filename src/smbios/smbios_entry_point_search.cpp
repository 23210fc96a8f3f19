// FindSmbiosTableInFile: the search for an SMBIOS 2.x entry point with its
// table in any file (a firmware or memory image, for example).

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "smbios/owned_file.h"
#include "smbios/smbios_dump_file.h"

namespace korvane {
namespace {

constexpr size_t kEntryPointSize = 31;  // what the search reads of an entry point
constexpr long kAnchorStep = 16;        // entry points sit on 16-byte boundaries
constexpr long kSkipAfterEntryPoint = 12;
constexpr size_t kIntermediateAnchorOffset = 0x10;
constexpr size_t kEntryPointLengthOffset = 0x05;
constexpr size_t kMajorOffset = 0x06;
constexpr size_t kMinorOffset = 0x07;
constexpr size_t kRevisionOffset = 0x0A;
constexpr size_t kTableLengthOffset = 0x16;

// Reads up to `count` bytes at `position`; the number read (0 past the end).
size_t ReadAt(std::FILE* file, long position, uint8_t* buffer, size_t count) {
  if (std::fseek(file, position, SEEK_SET) != 0) return 0;
  return std::fread(buffer, 1, count, file);
}

// The entry point's checksum: its first Length bytes add up to 0. A Length
// above what was read cannot be a 2.x entry point and fails.
bool ChecksumHolds(const uint8_t* entry, size_t bytes_read) {
  const size_t length = entry[kEntryPointLengthOffset];
  if (length > bytes_read) return false;
  uint8_t sum = 0;
  for (size_t i = 0; i < length; ++i) sum = static_cast<uint8_t>(sum + entry[i]);
  return sum == 0;
}

}  // namespace

TRawSMBIOSData FindSmbiosTableInFile(const std::string& path, uint8_t used20_calling_method) {
  OwnedFile file(std::fopen(path.c_str(), "rb"));
  if (!file) throw std::runtime_error("Cannot read " + path + ": " + std::strerror(errno));
  if (std::fseek(file.get(), 0, SEEK_END) != 0)
    throw std::runtime_error("Cannot read " + path + ": " + std::strerror(errno));
  const long file_size = std::ftell(file.get());

  long position = 0;
  while (true) {
    uint8_t anchor[4];
    const size_t anchor_read = ReadAt(file.get(), position, anchor, sizeof anchor);
    if (anchor_read == 0) break;
    if (anchor_read < sizeof anchor || std::memcmp(anchor, "_SM_", 4) != 0) {
      position += kAnchorStep;
      continue;
    }
    uint8_t entry[kEntryPointSize] = {};
    const size_t read = ReadAt(file.get(), position, entry, sizeof entry);
    const long after_entry = position + static_cast<long>(read);
    if (read == 0 || std::memcmp(entry + kIntermediateAnchorOffset, "_DMI_", 5) != 0) {
      position = after_entry + kSkipAfterEntryPoint;
      continue;
    }
    if (!ChecksumHolds(entry, read)) {
      position = after_entry;
      continue;
    }
    // The table is taken to follow the entry point directly.
    if (after_entry >= file_size) {
      position = after_entry + kSkipAfterEntryPoint;
      continue;
    }
    TRawSMBIOSData raw;
    raw.Used20CallingMethod = used20_calling_method;
    raw.SMBIOSMajorVersion = entry[kMajorOffset];
    raw.SMBIOSMinorVersion = entry[kMinorOffset];
    raw.DmiRevision = entry[kRevisionOffset];
    const size_t length = entry[kTableLengthOffset] | (entry[kTableLengthOffset + 1] << 8);
    raw.SMBIOSTableData.resize(length);
    // A table cut by the end of the file keeps the bytes that are there.
    raw.SMBIOSTableData.resize(ReadAt(file.get(), after_entry, raw.SMBIOSTableData.data(), length));
    raw.Length = static_cast<uint32_t>(raw.SMBIOSTableData.size());
    return raw;
  }
  throw std::runtime_error("SMBIOS information not found in file " + path);
}

}  // namespace korvane
