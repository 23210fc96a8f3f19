/*
 * Loads and writes SMBIOS tables in two file layouts: an entry point that tells where the table
 * is, or an 8-byte header directly followed by the table. Loading recognises the layout from the
 * first bytes, and either way a table shorter than announced is refused. Writing builds the
 * complete file in memory before it goes to disk.
 */
#include "smbios/smbios_dump_file.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "smbios/regular_file.h"
#include "smbios/smbios_entry_point.h"

namespace korvane {
namespace {

constexpr size_t kDumpHeaderSize = 8;
// Enough of a dmidecode dump's start to hold any entry point.
constexpr size_t kEntryPointRead = 256;

// A dmidecode dump: the entry point at offset 0, the table where it says.
TRawSMBIOSData ReadDmidecodeDump(std::FILE* file, const std::string& path, const std::string& what,
                                 std::span<const uint8_t> start) {
  // The caller has already recognised an entry point; this checked parse decides whether it is
  // accepted. A damaged one ends in an error here instead of being taken for the 8-byte header.
  const auto entry = ParseCheckedSmbiosEntryPoint(start);
  if (!entry) throw std::runtime_error(what + " " + path + ": its SMBIOS entry point is damaged");
  const uint64_t file_size = FileSize(file, path, what);
  // The table address counts as an offset in the file. An address equal to the file size is
  // refused too, as no table byte could follow.
  if (entry->table_address >= file_size) {
    throw std::runtime_error(what + " " + path + ": the table its entry point names lies outside the file");
  }
  TRawSMBIOSData raw;
  raw.SMBIOSMajorVersion = entry->version.major_version;
  raw.SMBIOSMinorVersion = entry->version.minor_version;
  raw.DmiRevision = entry->version.entry_point_revision;
  raw.SMBIOSTableData = ReadUpTo(file, entry->table_address, entry->table_length);
  // Tested before the size, so that a read error is reported with its own reason and not as a
  // truncated table.
  if (std::ferror(file)) ThrowFileError(what, path, errno);
  if (raw.SMBIOSTableData.size() < entry->table_length) {
    throw std::runtime_error(what + " " + path + ": it holds " + std::to_string(raw.SMBIOSTableData.size()) +
                             " of the " + std::to_string(entry->table_length) +
                             " table bytes its entry point announces");
  }
  raw.Length = static_cast<uint32_t>(raw.SMBIOSTableData.size());
  return raw;
}

void WriteAll(std::FILE* file, std::span<const uint8_t> bytes, const std::string& what, const std::string& path) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) ThrowFileError(what, path, errno);
}

}  // namespace

TRawSMBIOSData ReadSmbiosDumpFile(const std::string& path) {
  const std::string what = "Cannot read the SMBIOS dump file";
  OwnedFile file = OpenRegularFile(path, what);
  const std::vector<uint8_t> start = ReadUpTo(file.get(), 0, kEntryPointRead);
  if (std::ferror(file.get())) ThrowFileError(what, path, errno);
  // This test must come before the header is decoded: any 8 bytes pass as a header, so an entry
  // point's bytes would be taken for version and length.
  if (ParseSmbiosEntryPoint(start)) return ReadDmidecodeDump(file.get(), path, what, start);
  if (start.size() < kDumpHeaderSize) {
    throw std::runtime_error(what + " " + path + ": the file ends inside its 8-byte header");
  }
  TRawSMBIOSData raw;
  raw.Used20CallingMethod = start[0];
  raw.SMBIOSMajorVersion = start[1];
  raw.SMBIOSMinorVersion = start[2];
  raw.DmiRevision = start[3];
  // Little-endian: bytes 10h 02h 00h 00h give 210h, or 528 table bytes. The casts keep the shift
  // by 24 out of signed int.
  const uint32_t length = static_cast<uint32_t>(start[4]) | (static_cast<uint32_t>(start[5]) << 8) |
                          (static_cast<uint32_t>(start[6]) << 16) | (static_cast<uint32_t>(start[7]) << 24);
  // Bytes behind the announced length are ignored.
  raw.SMBIOSTableData = ReadUpTo(file.get(), kDumpHeaderSize, length);
  if (std::ferror(file.get())) ThrowFileError(what, path, errno);
  if (raw.SMBIOSTableData.size() < length) {
    throw std::runtime_error(what + " " + path + ": it holds " + std::to_string(raw.SMBIOSTableData.size()) +
                             " of the " + std::to_string(length) + " table bytes its header announces");
  }
  raw.Length = length;
  return raw;
}

std::string SmbiosDumpFileBytes(const TRawSMBIOSData& raw, SmbiosDumpFormat format) {
  const std::span<const uint8_t> table = raw.SMBIOSTableData;
  std::vector<uint8_t> bytes;
  if (format == SmbiosDumpFormat::kDmidecode) {
    // Used20CallingMethod is not passed on here; only the 8-byte header stores it.
    bytes = DmidecodeDumpHeader({raw.SMBIOSMajorVersion, raw.SMBIOSMinorVersion, raw.DmiRevision}, table);
  } else {
    // The length written is that of the table bytes held, not raw.Length, so header and contents
    // agree.
    const uint32_t length = static_cast<uint32_t>(table.size());
    bytes = {raw.Used20CallingMethod,
             raw.SMBIOSMajorVersion,
             raw.SMBIOSMinorVersion,
             raw.DmiRevision,
             static_cast<uint8_t>(length),
             static_cast<uint8_t>(length >> 8),
             static_cast<uint8_t>(length >> 16),
             static_cast<uint8_t>(length >> 24)};
  }
  bytes.insert(bytes.end(), table.begin(), table.end());
  return std::string(bytes.begin(), bytes.end());
}

void WriteSmbiosDumpFile(const std::string& path, const TRawSMBIOSData& raw, SmbiosDumpFormat format) {
  const std::string what = "Cannot write the SMBIOS dump file";
  OwnedFile file(std::fopen(path.c_str(), "wb"));
  if (!file) ThrowFileError(what, path, errno);
  const std::string bytes = SmbiosDumpFileBytes(raw, format);
  WriteAll(file.get(), std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), what, path);
  // Buffered bytes may reach the disk only at the close, so its result must be checked as well.
  // The release gives up ownership first, which keeps the file from being closed twice.
  if (std::fclose(file.release()) != 0) ThrowFileError(what, path, errno);
}

}  // namespace korvane
