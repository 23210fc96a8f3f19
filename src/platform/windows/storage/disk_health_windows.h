#pragma once
// Asks a disk for its health through its storage driver. NVMe: the health
// log (page 02h) through the protocol-specific property query. ATA: the
// power mode first (ATA pass-through CHECK POWER MODE, else the system's
// device power state) and nothing more when the disk is in standby, so that
// no sleeping disk is spun up; then SMART READ DATA and RETURN STATUS through
// the SMART control codes. The disk is opened for reading and writing, which
// needs administrator rights.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/storage_devices.h"
#include "platform/windows/support/device_io_windows.h"

namespace korvane {

// The seconds each ATA pass-through command may take inside the driver.
inline constexpr uint32_t kAtaCommandSeconds = 3;

StorageHealth ReadDiskHealth(const DeviceIo& io, const std::wstring& path, StorageTransport transport);

// The buffer of IOCTL_STORAGE_QUERY_PROPERTY asking for the NVMe health log
// (the query in, the protocol data descriptor and the page out), for the
// device's or the adapter's protocol-specific property.
std::vector<uint8_t> NvmeHealthLogRequest(uint32_t property_id);

// The log page inside that answer; empty when the descriptor is malformed or
// the page lies outside the bytes returned.
std::span<const uint8_t> NvmeLogFromAnswer(std::span<const uint8_t> answer);

}  // namespace korvane
