#include "platform/linux/storage/block_device_kind_linux.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <string_view>

#include "platform/linux/support/text_file_linux.h"

namespace korvane {
namespace {

// Kernel names of disks whose blocks live in memory.
constexpr std::string_view kMemoryDiskPrefixes[] = {"ram", "zram"};
// SCSI peripheral type of CD and DVD drives (TYPE_ROM).
constexpr std::string_view kScsiTypeRom = "5";

std::string FirstLine(const std::filesystem::path& file) {
  std::string text = ReadWholeFile(file.string()).value_or("");
  return text.substr(0, text.find('\n'));
}

}  // namespace

DriveKind ClassifyBlockDevice(const std::string& sys_root, dev_t device) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path link =
      fs::path(sys_root) / "dev/block" / (std::to_string(major(device)) + ":" + std::to_string(minor(device)));
  fs::path node = fs::canonical(link, error);
  if (error) return DriveKind::kUnknown;
  // A partition's own folder lies inside its disk's.
  const fs::path disk = fs::exists(node / "partition", error) ? node.parent_path() : node;
  const std::string name = disk.filename().string();

  for (std::string_view prefix : kMemoryDiskPrefixes) {
    if (name.compare(0, prefix.size(), prefix) == 0) return DriveKind::kRamDisk;
  }
  if (FirstLine(disk / "device/type") == kScsiTypeRom) return DriveKind::kCdRom;
  if (FirstLine(disk / "removable") == "1") return DriveKind::kRemovable;
  if (disk.string().find("/usb") != std::string::npos) return DriveKind::kRemovable;
  return DriveKind::kFixed;
}

}  // namespace korvane
