/*
 * Asks a disk for its own health data through kernel ioctls and returns one StorageHealth, whose
 * reading tells whether that worked or why not. ReadDiskHealth chooses the path by transport: an
 * NVMe log page command, or ATA commands wrapped in SCSI ones. Both paths open the node through
 * DeviceHandle, translate errno with ReadingForError and decode the page only after a successful
 * read. On the ATA path the order matters: power state first, then the SMART data, then the disk's
 * verdict.
 */
#include "platform/linux/storage/disk_health_linux.h"

#include <fcntl.h>
#include <linux/nvme_ioctl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>

#include "platform/disk_health_logs.h"

namespace korvane {
namespace {

// Applies to each command separately; AtaHealth sends up to three.
constexpr unsigned kCommandTimeoutMs = 3000;

class DeviceHandle {
 public:
  // The errno of a failed open is kept at once, since later calls may overwrite it; error_ is 0
  // when the open worked.
  explicit DeviceHandle(const std::string& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), error_(fd_ < 0 ? errno : 0) {}
  ~DeviceHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor a second time.
  DeviceHandle(const DeviceHandle&) = delete;
  DeviceHandle& operator=(const DeviceHandle&) = delete;
  int fd() const { return fd_; }
  int error() const { return error_; }

 private:
  int fd_;
  int error_;
};

// Separates what the user can change (missing rights) from what the device cannot do and from a
// device that is busy or silent; any other errno is a plain failure.
HealthReading ReadingForError(int error) {
  if (error == EACCES || error == EPERM) return HealthReading::kNeedsRights;
  if (error == ENOTTY || error == EINVAL || error == EOPNOTSUPP || error == ENODEV || error == ENXIO) {
    return HealthReading::kNotSupported;
  }
  if (error == ETIMEDOUT || error == EBUSY) return HealthReading::kNoAnswer;
  return HealthReading::kFailed;
}

// --- NVMe ---

constexpr uint8_t kGetLogPage = 0x02;
constexpr uint32_t kHealthLogId = 0x02;
// The broadcast namespace id: the log asked for covers the whole controller.
constexpr uint32_t kAllNamespaces = 0xFFFFFFFF;

HealthReading AskNvme(const std::string& node, std::array<uint8_t, kHealthPageBytes>& page) {
  const DeviceHandle device(node);
  if (device.fd() < 0) return ReadingForError(device.error());
  nvme_admin_cmd command{};
  command.opcode = kGetLogPage;
  command.nsid = kAllNamespaces;
  command.addr = reinterpret_cast<uintptr_t>(page.data());
  command.data_len = page.size();
  // Dwords to read, less one, and the log's id.
  command.cdw10 = ((page.size() / 4 - 1) << 16) | kHealthLogId;
  command.timeout_ms = kCommandTimeoutMs;
  const int result = ::ioctl(device.fd(), NVME_IOCTL_ADMIN_CMD, &command);
  if (result < 0) return ReadingForError(errno);
  return result == 0 ? HealthReading::kRead : HealthReading::kFailed;  // > 0: the controller's error status
}

StorageHealth NvmeHealth(const std::string& device_node, const std::string& controller_node) {
  StorageHealth health;
  std::array<uint8_t, kHealthPageBytes> page{};
  health.reading = controller_node.empty() ? HealthReading::kNotSupported : AskNvme(controller_node, page);
  // The namespace's node takes admin commands too (a multipath head has no
  // controller of its own).
  if (health.reading != HealthReading::kRead) {
    const HealthReading via_namespace = AskNvme(device_node, page);
    // The second answer replaces the first only if it brought data or the first was merely "not
    // supported". So kNeedsRights from the controller stays when the namespace then reports
    // kNotSupported.
    if (via_namespace == HealthReading::kRead || health.reading == HealthReading::kNotSupported) {
      health.reading = via_namespace;
    }
  }
  if (health.reading == HealthReading::kRead) DecodeNvmeHealthLog(page, health);
  return health;
}

// --- ATA through SCSI ATA PASS-THROUGH (16) ---

constexpr uint8_t kAtaPassThrough16 = 0x85;
// The protocol number sits in bits 1 to 4 of the second command byte, hence the shift: 3 becomes
// 0x06 and 4 becomes 0x08.
constexpr uint8_t kProtocolNonData = 3 << 1;
constexpr uint8_t kProtocolPioIn = 4 << 1;
constexpr uint8_t kCheckCondition = 0x20;         // hand back the registers
constexpr uint8_t kInBlocksBySectorCount = 0x0E;  // from the device, in blocks, count in the sector count field
constexpr uint8_t kCheckPowerMode = 0xE5;
constexpr uint8_t kSmart = 0xB0;
constexpr uint8_t kSmartReadData = 0xD0;
constexpr uint8_t kSmartReturnStatus = 0xDA;
constexpr uint8_t kSmartLbaMid = 0x4F;
constexpr uint8_t kSmartLbaHigh = 0xC2;
constexpr uint8_t kStandby = 0x00;
constexpr uint8_t kSenseIllegalRequest = 0x05;
constexpr uint8_t kHostTimedOut = 0x03;
constexpr uint8_t kDriverTimedOut = 0x06;

struct AtaCommand {
  uint8_t command = 0;
  uint8_t features = 0;
  bool read_page = false;  // 512 bytes in; otherwise no data and the registers back
};

struct AtaAnswer {
  HealthReading reading = HealthReading::kFailed;
  std::array<uint8_t, 32> sense{};
};

// Sends one ATA command and sorts the outcome in stages: ioctl error, timeout, sense key, then the
// remaining status. The sense bytes go back to the caller because they carry the returned
// registers.
AtaAnswer AskAta(int fd, const AtaCommand& c, std::span<uint8_t> page) {
  std::array<uint8_t, 16> cdb{};
  cdb[0] = kAtaPassThrough16;
  cdb[1] = c.read_page ? kProtocolPioIn : kProtocolNonData;
  cdb[2] = c.read_page ? kInBlocksBySectorCount : kCheckCondition;
  cdb[4] = c.features;
  // One block of 512 bytes when reading a page.
  cdb[6] = c.read_page ? 1 : 0;
  // SMART commands are accepted only with this signature in the LBA mid and high registers.
  if (c.command == kSmart) {
    cdb[10] = kSmartLbaMid;
    cdb[12] = kSmartLbaHigh;
  }
  cdb[14] = c.command;
  AtaAnswer answer;
  sg_io_hdr_t io{};
  io.interface_id = 'S';
  io.cmd_len = cdb.size();
  io.cmdp = cdb.data();
  io.mx_sb_len = answer.sense.size();
  io.sbp = answer.sense.data();
  io.dxfer_direction = c.read_page ? SG_DXFER_FROM_DEV : SG_DXFER_NONE;
  io.dxfer_len = c.read_page ? page.size() : 0;
  io.dxferp = c.read_page ? page.data() : nullptr;
  io.timeout = kCommandTimeoutMs;
  if (::ioctl(fd, SG_IO, &io) < 0) {
    answer.reading = ReadingForError(errno);
    return answer;
  }
  // A successful ioctl only means the request was carried through; a timeout shows up in these
  // status fields.
  if (io.host_status == kHostTimedOut || (io.driver_status & 0x0FU) == kDriverTimedOut) {
    answer.reading = HealthReading::kNoAnswer;
    return answer;
  }
  // Sense data comes in two layouts: response code 0x72 (descriptor) has the key in byte 1, the
  // fixed layout in byte 2. sb_len_wr guards against reading bytes that were not written.
  const bool descriptor_sense = io.sb_len_wr >= 2 && (answer.sense[0] & 0x7FU) == 0x72;
  const uint8_t sense_key =
      descriptor_sense ? (answer.sense[1] & 0x0FU) : (io.sb_len_wr >= 3 ? answer.sense[2] & 0x0FU : 0);
  if (sense_key == kSenseIllegalRequest) {
    answer.reading = HealthReading::kNotSupported;  // no ATA behind this SCSI device, or SMART off
    return answer;
  }
  // A command without data asked for a check condition to get its registers, so a non-zero status
  // is expected there and descriptor sense is the sign of success. A page read must end with
  // status 0.
  const bool failed = io.host_status != 0 || (!c.read_page ? !descriptor_sense : io.status != 0);
  answer.reading = failed ? HealthReading::kNotSupported : HealthReading::kRead;
  return answer;
}

StorageHealth AtaHealth(const std::string& device_node) {
  StorageHealth health;
  const DeviceHandle device(device_node);
  if (device.fd() < 0) {
    health.reading = ReadingForError(device.error());
    return health;
  }
  // The power state is asked first because this command leaves a sleeping disk asleep, while
  // reading SMART data could spin it up.
  const AtaAnswer power = AskAta(device.fd(), {kCheckPowerMode, 0, false}, {});
  if (power.reading != HealthReading::kRead) {
    health.reading = power.reading;
    return health;
  }
  if (SectorCountFromSense(power.sense) == kStandby) {
    health.reading = HealthReading::kAsleep;
    return health;
  }
  std::array<uint8_t, kHealthPageBytes> page{};
  const AtaAnswer data = AskAta(device.fd(), {kSmart, kSmartReadData, true}, page);
  if (data.reading != HealthReading::kRead) {
    health.reading = data.reading;
    return health;
  }
  health.reading = HealthReading::kRead;
  DecodeAtaSmartAttributes(page, health);
  const AtaAnswer status = AskAta(device.fd(), {kSmart, kSmartReturnStatus, false}, {});
  // The verdict is an extra: if this command fails, the attributes already decoded are still
  // returned as kRead and passed is left untouched.
  if (status.reading == HealthReading::kRead) health.passed = SmartStatusFromSense(status.sense);
  return health;
}

}  // namespace

StorageHealth ReadDiskHealth(StorageTransport transport, const std::string& device_node,
                             const std::string& nvme_controller_node) {
  switch (transport) {
    case StorageTransport::kNvme:
      return NvmeHealth(device_node, nvme_controller_node);
    case StorageTransport::kSata:
    case StorageTransport::kPata:
    case StorageTransport::kUsb:  // most USB bridges pass ATA commands through
    case StorageTransport::kSas:  // a SATA disk on a SAS adapter answers too
    case StorageTransport::kScsi:
      return AtaHealth(device_node);
    default: {
      StorageHealth health;
      health.reading = HealthReading::kNotSupported;
      return health;
    }
  }
}

}  // namespace korvane
