#pragma once
// Physical disks (not partitions or volumes) with their health.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device_list.h"

namespace korvane {

// How the disk is attached, as far as the system tells.
enum class StorageTransport : uint8_t {
  kUnknown,
  kNvme,
  kSata,
  kPata,  // parallel ATA
  kSas,
  kScsi,  // SCSI other than SAS and iSCSI (parallel, virtual SCSI adapters)
  kUsb,
  kMmc,  // SD cards and eMMC
  kVirtio,
  kFireWire,
  kXen,
  kUfs,  // Universal Flash Storage
  kIscsi,
  kFibreChannel,
  kRaid,     // a volume of a hardware RAID adapter, shown to the system as one disk
  kVirtual,  // a disk the system itself builds (Windows: a mounted VHD, Storage Spaces)
  kCount,
};

// The transport's short name ("NVMe", "SATA", ...); "Unknown" for kUnknown.
inline std::string_view StorageTransportName(StorageTransport transport) {
  constexpr std::array<std::string_view, static_cast<size_t>(StorageTransport::kCount)> kNames = {
      "Unknown", "NVMe",     "SATA", "PATA", "SAS",   "SCSI",          "USB",  "MMC",
      "virtio",  "FireWire", "Xen",  "UFS",  "iSCSI", "Fibre Channel", "RAID", "virtual"};
  const auto index = static_cast<size_t>(transport);
  return index < kNames.size() ? kNames[index] : kNames[0];
}

// Whether and how the health values were read.
enum class HealthReading : uint8_t {
  kNotAsked,      // the source does not read health for this kind of device
  kRead,          // the values below are what the device said
  kNeedsRights,   // opening the device or asking it was refused: needs administrator rights
  kNotSupported,  // the device has no health interface (SMART off or absent, a USB bridge that passes nothing)
  kAsleep,        // the disk was in standby; it was not woken to ask
  kNoAnswer,      // the device did not answer within the time allowed
  kFailed,        // the device answered with an error
};

// The device's health as it reports it; unset where it does not say.
struct StorageHealth {
  HealthReading reading = HealthReading::kNotAsked;
  // The device's overall verdict: ATA SMART RETURN STATUS; NVMe no critical
  // warning bit set.
  std::optional<bool> passed;
  std::optional<int32_t> temperature_celsius;
  std::optional<uint64_t> power_on_hours;
  std::optional<uint64_t> power_cycles;
  // ATA: the raw values of attributes 5 (reallocated sectors), 197 (current
  // pending sectors) and 198 (offline uncorrectable sectors).
  std::optional<uint64_t> reallocated_sectors;
  std::optional<uint64_t> pending_sectors;
  std::optional<uint64_t> uncorrectable_sectors;
  // NVMe health log (page 02h). critical_warning is the raw bit field (bit 0
  // spare below threshold, 1 temperature, 2 reliability degraded, 3 read
  // only, 4 volatile backup failed, 5 persistent memory read only).
  std::optional<uint8_t> critical_warning;
  std::optional<uint8_t> percentage_used;  // may exceed 100
  std::optional<uint8_t> available_spare;  // percent
  std::optional<uint8_t> available_spare_threshold;
  // The 128-bit counters of the log, held to 64 bits (saturated: no disk
  // comes near).
  std::optional<uint64_t> media_errors;
  std::optional<uint64_t> unsafe_shutdowns;
  // In the log's units: thousands of 512-byte blocks (one unit is 512 000
  // bytes).
  std::optional<uint64_t> data_units_read;
  std::optional<uint64_t> data_units_written;
};

struct StorageDevice {
  // The system's name: "sda", "nvme0n1", "mmcblk0"; Windows:
  // "\\.\PhysicalDrive0".
  std::string name;
  std::optional<std::string> vendor;  // as the device reports it ("ATA" for SATA disks behind libata)
  std::optional<std::string> model;
  std::optional<std::string> serial;
  std::optional<std::string> firmware;
  std::optional<uint64_t> size_bytes;
  std::optional<uint32_t> logical_sector_bytes;
  std::optional<uint32_t> physical_sector_bytes;
  StorageTransport transport = StorageTransport::kUnknown;
  std::optional<bool> rotational;  // true spinning platters, false solid state
  std::optional<bool> removable;
  // World wide name as the system prints it ("0x5000c500a1b2c3d4",
  // "eui.0025388b91b2c3d4"); unset when the device has none.
  std::optional<std::string> wwn;
  StorageHealth health;
};

class StorageDeviceSource {
 public:
  virtual ~StorageDeviceSource() = default;
  // Every physical disk, in name order, each with its health where it could
  // be read. Bounded time per device: a disk that does not answer gives
  // HealthReading::kNoAnswer, never a wait without end.
  virtual DeviceList<StorageDevice> StorageDevices() const { return {}; }
};

}  // namespace korvane
