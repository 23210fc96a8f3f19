/*
 * Builds the list of physical disks, one disk after another. Each disk gets two bounded calls on
 * threads of their own: first its identity, then its health, which needs the transport the
 * identity found. A call that misses the deadline costs only its own part of the record and leaves
 * a remark, so one hanging driver cannot stop the listing. At the end the disks are put in order
 * and their numbers dropped.
 */
#include "platform/windows/storage/storage_devices_windows.h"

#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "platform/windows/storage/disk_health_windows.h"
#include "platform/windows/storage/storage_descriptors_windows.h"
#include "platform/windows/support/device_classes_windows.h"
#include "platform/windows/support/deadline_windows.h"
#include "platform/windows/support/source_remarks_windows.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

// Room for any descriptor a driver returns for these queries.
constexpr size_t kAnswerBytes = 1024;

// Keeps the number beside the record for sorting; only the device goes into the list.
struct Disk {
  std::optional<uint32_t> number;
  StorageDevice device;
};

// One standard property query; the bytes the driver returned.
std::vector<uint8_t> QueryProperty(const DeviceHandle& disk, STORAGE_PROPERTY_ID property) {
  STORAGE_PROPERTY_QUERY query{};
  query.PropertyId = property;
  query.QueryType = PropertyStandardQuery;
  std::array<uint8_t, sizeof query> in{};
  std::memcpy(in.data(), &query, sizeof query);
  std::vector<uint8_t> out(kAnswerBytes);
  const DeviceHandle::Answer answer = disk.Control(IOCTL_STORAGE_QUERY_PROPERTY, in, out);
  // Cuts the buffer to what was written. A failure gives an empty vector, which the decoders take
  // as no answer.
  out.resize(answer.ok ? answer.bytes : 0);
  return out;
}

// For control codes without input; failure gives an empty vector, as in QueryProperty.
std::vector<uint8_t> Ask(const DeviceHandle& disk, DWORD code) {
  std::vector<uint8_t> out(kAnswerBytes);
  const DeviceHandle::Answer answer = disk.Control(code, {}, out);
  out.resize(answer.ok ? answer.bytes : 0);
  return out;
}

// The identity, through a handle without access rights: the property
// queries and the geometry need none.
Disk ReadIdentity(const DeviceIo& io, const std::wstring& path) {
  Disk disk;
  // The interface path stands in as the name until a number is known, so a disk that cannot be
  // opened still has one.
  disk.device.name = WideToUtf8(path);
  const DeviceHandle handle(io, path, 0);
  if (!handle.IsOpen()) return disk;
  disk.number = DiskNumber(Ask(handle, IOCTL_STORAGE_GET_DEVICE_NUMBER));
  // Number 2 gives \\.\PhysicalDrive2.
  if (disk.number) disk.device.name = "\\\\.\\PhysicalDrive" + std::to_string(*disk.number);
  ApplyDeviceDescriptor(QueryProperty(handle, StorageDeviceProperty), disk.device);
  ApplyDeviceIds(QueryProperty(handle, StorageDeviceIdProperty), disk.device);
  ApplyAccessAlignment(QueryProperty(handle, StorageAccessAlignmentProperty), disk.device);
  ApplySeekPenalty(QueryProperty(handle, StorageDeviceSeekPenaltyProperty), disk.device);
  ApplyGeometry(Ask(handle, IOCTL_DISK_GET_DRIVE_GEOMETRY_EX), disk.device);
  return disk;
}

}  // namespace

// A disk can hold up the caller for two deadlines: with the default of 4 s, almost 8 s when the
// identity comes just in time and the health does not.
DeviceList<StorageDevice> WindowsStorageDeviceSource::StorageDevices() const {
  std::vector<Disk> disks;
  for (const std::wstring& path : io_.interface_paths(kDiskInterfaceClass)) {
    // The work captures copies of the table and the path, not `this`: after a missed deadline its
    // thread runs on and may outlive this object.
    const DeviceIo io = io_;
    std::optional<Disk> disk = WithDeadline<Disk>([io, path] { return ReadIdentity(io, path); }, deadline_);
    if (!disk) {
      // Nothing the late thread finds is used, and the health query is skipped, which spares a
      // second wait on the same disk.
      disk.emplace();
      disk->device.name = WideToUtf8(path);
      disk->device.health.reading = HealthReading::kNoAnswer;
      WindowsSourceRemarks()->Add("The disk " + disk->device.name + " did not answer within " +
                                  DeadlineText(deadline_) + ": it is listed by its device path alone.");
    } else {
      const StorageTransport transport = disk->device.transport;
      std::optional<StorageHealth> health =
          WithDeadline<StorageHealth>([io, path, transport] { return ReadDiskHealth(io, path, transport); }, deadline_);
      if (health) {
        disk->device.health = *health;
      } else {
        // The identity already read is kept; only the health is marked as unanswered.
        disk->device.health.reading = HealthReading::kNoAnswer;
        WindowsSourceRemarks()->Add("The disk " + disk->device.name + " did not answer its health query within " +
                                    DeadlineText(deadline_) + ": its health is unknown.");
      }
    }
    disks.push_back(std::move(*disk));
  }
  // Numbered disks in number order, then any the driver did not number.
  std::stable_sort(disks.begin(), disks.end(), [](const Disk& a, const Disk& b) {
    // A missing number sorts as the largest value, and the stable sort keeps such disks in the
    // order found: 1, none, 0 becomes 0, 1, none.
    return a.number.value_or(UINT32_MAX) < b.number.value_or(UINT32_MAX);
  });
  DeviceList<StorageDevice> list;
  // Holds for an empty list too: finding no disks is still a finished listing.
  list.state = DeviceListState::kListed;
  for (Disk& disk : disks) list.items.push_back(std::move(disk.device));
  return list;
}

}  // namespace korvane
