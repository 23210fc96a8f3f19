#pragma once
// Asks a disk for its health: NVMe through the kernel's admin command
// interface (health log page 02h), ATA through SG_IO with ATA PASS-THROUGH
// (16): CHECK POWER MODE first, and nothing more when the disk is in
// standby, so that no sleeping disk is spun up. Every command carries a
// timeout.

#include <string>

#include "platform/storage_devices.h"

namespace korvane {

// `device_node`: the disk's node (/dev/sda, /dev/nvme0n1); for NVMe
// `nvme_controller_node` is the controller's (/dev/nvme0), tried first.
StorageHealth ReadDiskHealth(StorageTransport transport, const std::string& device_node,
                             const std::string& nvme_controller_node);

}  // namespace korvane
