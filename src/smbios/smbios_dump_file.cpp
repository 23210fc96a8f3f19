#include "smbios/smbios_dump_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "smbios/owned_file.h"

namespace korvane {
namespace {

constexpr size_t kDumpHeaderSize = 8;
constexpr size_t kReadChunk = 64 * 1024;

using File = OwnedFile;

[[noreturn]] void ThrowFileError(const std::string& what, const std::string& path, int error) {
  throw std::runtime_error(what + " " + path + ": " + std::strerror(error));
}

File OpenFile(const std::string& path, const char* mode, const std::string& what) {
  File file(std::fopen(path.c_str(), mode));
  if (!file) ThrowFileError(what, path, errno);
  return file;
}

// Reads up to `count` bytes, growing the buffer only as bytes arrive, so a
// header that announces far more than the file holds allocates no more than
// the file's size.
std::vector<uint8_t> ReadUpTo(std::FILE* file, size_t count) {
  std::vector<uint8_t> bytes;
  while (bytes.size() < count) {
    const size_t old_size = bytes.size();
    const size_t want = std::min(kReadChunk, count - old_size);
    bytes.resize(old_size + want);
    const size_t got = std::fread(bytes.data() + old_size, 1, want, file);
    bytes.resize(old_size + got);
    if (got < want) break;
  }
  return bytes;
}

}  // namespace

TRawSMBIOSData ReadSmbiosDumpFile(const std::string& path) {
  const std::string what = "Cannot read the SMBIOS dump file";
  // A pipe, FIFO or device could block, end early or never end.
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!error && status.type() != std::filesystem::file_type::regular) {
    throw std::runtime_error(what + " " + path + ": not a regular file");
  }
  File file = OpenFile(path, "rb", what);
  uint8_t header[kDumpHeaderSize];
  const size_t got = std::fread(header, 1, sizeof header, file.get());
  if (std::ferror(file.get())) ThrowFileError(what, path, errno);
  if (got < sizeof header) throw std::runtime_error(what + " " + path + ": the file ends inside its 8-byte header");
  TRawSMBIOSData raw;
  raw.Used20CallingMethod = header[0];
  raw.SMBIOSMajorVersion = header[1];
  raw.SMBIOSMinorVersion = header[2];
  raw.DmiRevision = header[3];
  const uint32_t length = static_cast<uint32_t>(header[4]) | (static_cast<uint32_t>(header[5]) << 8) |
                          (static_cast<uint32_t>(header[6]) << 16) | (static_cast<uint32_t>(header[7]) << 24);
  raw.SMBIOSTableData = ReadUpTo(file.get(), length);
  if (std::ferror(file.get())) ThrowFileError(what, path, errno);
  if (raw.SMBIOSTableData.size() < length) {
    throw std::runtime_error(what + " " + path + ": it holds " + std::to_string(raw.SMBIOSTableData.size()) +
                             " of the " + std::to_string(length) + " table bytes its header announces");
  }
  raw.Length = length;
  return raw;
}

std::string SmbiosDumpFileBytes(const TRawSMBIOSData& raw) {
  const uint32_t length = static_cast<uint32_t>(raw.SMBIOSTableData.size());
  const uint8_t header[kDumpHeaderSize] = {raw.Used20CallingMethod,
                                           raw.SMBIOSMajorVersion,
                                           raw.SMBIOSMinorVersion,
                                           raw.DmiRevision,
                                           static_cast<uint8_t>(length),
                                           static_cast<uint8_t>(length >> 8),
                                           static_cast<uint8_t>(length >> 16),
                                           static_cast<uint8_t>(length >> 24)};
  std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
  bytes.append(reinterpret_cast<const char*>(raw.SMBIOSTableData.data()), length);
  return bytes;
}

void WriteSmbiosDumpFile(const std::string& path, const TRawSMBIOSData& raw) {
  const std::string what = "Cannot write the SMBIOS dump file";
  File file = OpenFile(path, "wb", what);
  const std::string bytes = SmbiosDumpFileBytes(raw);
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) ThrowFileError(what, path, errno);
  if (std::fclose(file.release()) != 0) ThrowFileError(what, path, errno);
}

SmbiosTable ToSmbiosTable(const TRawSMBIOSData& raw) {
  SmbiosTable table;
  table.used20_calling_method = raw.Used20CallingMethod;
  table.major_version = raw.SMBIOSMajorVersion;
  table.minor_version = raw.SMBIOSMinorVersion;
  table.dmi_revision = raw.DmiRevision;
  table.data = raw.SMBIOSTableData;
  return table;
}

TRawSMBIOSData ToRawSmbiosData(SmbiosTable table) {
  TRawSMBIOSData raw;
  raw.Used20CallingMethod = table.used20_calling_method;
  raw.SMBIOSMajorVersion = table.major_version;
  raw.SMBIOSMinorVersion = table.minor_version;
  raw.DmiRevision = table.dmi_revision;
  raw.SMBIOSTableData = std::move(table.data);
  raw.Length = static_cast<uint32_t>(raw.SMBIOSTableData.size());
  return raw;
}

}  // namespace korvane
