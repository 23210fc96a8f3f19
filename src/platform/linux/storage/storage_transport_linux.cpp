#include "platform/linux/storage/storage_transport_linux.h"

#include <regex>

namespace korvane {
namespace {

struct TransportRule {
  const char* pattern;
  StorageTransport transport;
};

// In order: a USB bridge's path also holds a SCSI host, a SATA disk's path a
// SCSI host, a virtio SCSI disk's path a virtio device.
constexpr TransportRule kRules[] = {
    {"/usb[0-9]+/", StorageTransport::kUsb},
    {"/nvme[0-9]*/|/nvme-subsys[0-9]+/", StorageTransport::kNvme},
    {"/mmc_host/|/mmc[0-9]+/", StorageTransport::kMmc},
    {"/ata[0-9]+/", StorageTransport::kSata},
    {"/end_device-[0-9:]+/", StorageTransport::kSas},
    {"/session[0-9]+/", StorageTransport::kIscsi},
    {"/rport-[0-9:-]+/", StorageTransport::kFibreChannel},
    {"/fw[0-9]+/", StorageTransport::kFireWire},
    {"/vbd-[0-9]+/", StorageTransport::kXen},
    {"/ufshcd|/ufs[0-9]*/", StorageTransport::kUfs},
    {"/host[0-9]+/target", StorageTransport::kScsi},
    {"/virtio[0-9]+/", StorageTransport::kVirtio},
};

}  // namespace

StorageTransport TransportFromDevicePath(const std::string& device_path) {
  for (const TransportRule& rule : kRules) {
    if (std::regex_search(device_path, std::regex(rule.pattern))) return rule.transport;
  }
  return StorageTransport::kUnknown;
}

}  // namespace korvane
