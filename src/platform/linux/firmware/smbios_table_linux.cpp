#include "platform/linux/firmware/smbios_table_linux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "smbios/smbios_entry_point.h"

namespace korvane {
namespace {

constexpr const char* kEntryPointPath = "/sys/firmware/dmi/tables/smbios_entry_point";
constexpr const char* kTablePath = "/sys/firmware/dmi/tables/DMI";

// A whole file's bytes, or the errno of the failed open or read.
struct FileBytes {
  std::vector<uint8_t> bytes;
  int error = 0;
};

// sysfs files report no useful size, so the file is read until its end, but
// never past the largest table there can be. Only regular files are read
// (sysfs files are regular files).
FileBytes ReadWholeFile(const std::string& path) {
  FileBytes result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.error = errno;
    return result;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    result.error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return result;
  }
  uint8_t chunk[16 * 1024];
  while (result.bytes.size() <= kMaxSmbiosTableSize) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.error = errno;
      break;
    }
    if (got == 0) break;
    result.bytes.insert(result.bytes.end(), chunk, chunk + got);
  }
  ::close(fd);
  if (result.bytes.size() > kMaxSmbiosTableSize) {
    result.error = EFBIG;
    result.bytes.clear();
  }
  return result;
}

// The empty table of a failed read with its reason.
SmbiosTable Unavailable(const std::string& path, int error) {
  SmbiosTable table;
  if (error == ENOENT || error == ENOTDIR) {
    table.unavailable = SmbiosTableUnavailable::kNoTable;
  } else if (error == EACCES || error == EPERM) {
    table.unavailable = SmbiosTableUnavailable::kNoPermission;
  } else {
    table.unavailable = SmbiosTableUnavailable::kUnreadable;
  }
  table.detail = path + ": " + (error == EINVAL ? std::string("not a regular file") : std::strerror(error));
  return table;
}

}  // namespace

LinuxSmbiosTableSource::LinuxSmbiosTableSource() : LinuxSmbiosTableSource(kEntryPointPath, kTablePath) {}

LinuxSmbiosTableSource::LinuxSmbiosTableSource(std::string entry_point_path, std::string table_path)
    : entry_point_path_(std::move(entry_point_path)), table_path_(std::move(table_path)) {}

SmbiosTable LinuxSmbiosTableSource::ReadTable() const {
  FileBytes entry_point = ReadWholeFile(entry_point_path_);
  if (entry_point.error != 0) return Unavailable(entry_point_path_, entry_point.error);
  FileBytes dmi = ReadWholeFile(table_path_);
  if (dmi.error != 0) return Unavailable(table_path_, dmi.error);
  const auto version = ParseSmbiosEntryPoint(entry_point.bytes);
  if (!version) {
    SmbiosTable table;
    table.unavailable = SmbiosTableUnavailable::kUnreadable;
    table.detail = entry_point_path_ + " holds no SMBIOS entry point";
    return table;
  }
  SmbiosTable table;
  table.raw.SMBIOSMajorVersion = version->major_version;
  table.raw.SMBIOSMinorVersion = version->minor_version;
  table.raw.DmiRevision = version->entry_point_revision;
  table.raw.SMBIOSTableData = std::move(dmi.bytes);
  return table;
}

}  // namespace korvane
