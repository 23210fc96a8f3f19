#pragma once

#include <string>

#include "platform/storage_devices.h"

namespace korvane {

// How a disk is attached, from the path of its sysfs device folder
// (/sys/devices/pci0000:00/0000:00:1f.2/ata1/host0/target0:0:0/0:0:0:0/block/sda):
// the first bus on the path that names a transport.
StorageTransport TransportFromDevicePath(const std::string& device_path);

}  // namespace korvane
