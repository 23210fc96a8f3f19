/*
 * Decodes the byte answers of a disk's driver into fields of a StorageDevice. Each Apply function
 * first checks that the fixed part of its structure came back and otherwise leaves the record
 * untouched, so a failed query can be passed in as an empty span. The functions write separate
 * fields and can run in any order. Offsets and sizes found inside an answer are checked against
 * the bytes present before they are followed.
 */
#include "platform/windows/storage/storage_descriptors_windows.h"

#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/windows/support/device_io_windows.h"

namespace korvane {
namespace {

// Indexed by STORAGE_BUS_TYPE. Windows says ATA for a SATA disk on a
// controller in IDE mode as for a parallel one; both are told as PATA.
constexpr std::array<StorageTransport, 0x14> kBusTransports = {
    StorageTransport::kUnknown,       // BusTypeUnknown
    StorageTransport::kScsi,          // BusTypeScsi
    StorageTransport::kPata,          // BusTypeAtapi
    StorageTransport::kPata,          // BusTypeAta
    StorageTransport::kFireWire,      // BusType1394
    StorageTransport::kUnknown,       // BusTypeSsa
    StorageTransport::kFibreChannel,  // BusTypeFibre
    StorageTransport::kUsb,           // BusTypeUsb
    StorageTransport::kRaid,          // BusTypeRAID
    StorageTransport::kIscsi,         // BusTypeiScsi
    StorageTransport::kSas,           // BusTypeSas
    StorageTransport::kSata,          // BusTypeSata
    StorageTransport::kMmc,           // BusTypeSd
    StorageTransport::kMmc,           // BusTypeMmc
    StorageTransport::kVirtual,       // BusTypeVirtual
    StorageTransport::kVirtual,       // BusTypeFileBackedVirtual
    StorageTransport::kVirtual,       // BusTypeSpaces
    StorageTransport::kNvme,          // BusTypeNvme
    StorageTransport::kUnknown,       // BusTypeSCM
    StorageTransport::kUfs,           // BusTypeUfs
};

// The NUL-terminated text at `offset`, inside both the descriptor's own size
// and the bytes returned; trimmed of blanks; unset when empty.
std::optional<std::string> DescriptorText(std::span<const uint8_t> descriptor, DWORD offset) {
  // Offset 0 is how a descriptor marks a text it does not have.
  if (offset == 0 || offset >= descriptor.size()) return std::nullopt;
  std::string text;
  // The end of the span stops the copy when the driver left out the NUL.
  for (size_t i = offset; i < descriptor.size() && descriptor[i] != 0; ++i)
    text.push_back(static_cast<char>(descriptor[i]));
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  // For "  AB1 " first is 2 and the last non-blank is 4, so 4 - 2 + 1 = 3 characters remain:
  // "AB1".
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The identifier types that name a device world-wide, with the prefix their
// text carries.
struct WorldWideType {
  STORAGE_IDENTIFIER_TYPE type;
  const char* prefix;
};
// The table only says which types count. When a device reports both, the one that comes first in
// the descriptor wins, not the one first here.
constexpr std::array<WorldWideType, 2> kWorldWideTypes = {{
    {StorageIdTypeFCPHName, "0x"},  // NAA
    {StorageIdTypeEUI64, "eui."},
}};

// Two digits for every byte, leading zeros included: 0x0A gives "0a", and 8 bytes give 16 digits.
std::string LowerHex(std::span<const uint8_t> bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const uint8_t byte : bytes) {
    text.push_back(kDigits[byte >> 4U]);
    text.push_back(kDigits[byte & 0x0FU]);
  }
  return text;
}

}  // namespace

StorageTransport TransportForBusType(uint32_t bus_type) {
  // The table ends at 0x13, so a bus type of 0x14 or above is unknown instead of an index past the
  // end. Code 0x11 gives kNvme.
  return bus_type < kBusTransports.size() ? kBusTransports[bus_type] : StorageTransport::kUnknown;
}

void ApplyDeviceDescriptor(std::span<const uint8_t> answer, StorageDevice& device) {
  STORAGE_DEVICE_DESCRIPTOR d{};
  if (!ReadStruct(answer, d)) return;
  // The smaller of the two sizes bounds the texts: a descriptor claiming 200 bytes of which 120
  // came back is read up to 120.
  const std::span<const uint8_t> descriptor = answer.first(std::min<size_t>(answer.size(), d.Size));
  device.vendor = DescriptorText(descriptor, d.VendorIdOffset);
  device.model = DescriptorText(descriptor, d.ProductIdOffset);
  device.firmware = DescriptorText(descriptor, d.ProductRevisionOffset);
  device.serial = DescriptorText(descriptor, d.SerialNumberOffset);
  // This value later decides whether the disk is asked for health the NVMe way, the ATA way or not
  // at all.
  device.transport = TransportForBusType(d.BusType);
  device.removable = d.RemovableMedia != FALSE;
}

// Walks the chain of variable-length identifiers and stops at the first that fits. Running off the
// bytes present ends the walk without a name.
void ApplyDeviceIds(std::span<const uint8_t> answer, StorageDevice& device) {
  STORAGE_DEVICE_ID_DESCRIPTOR d{};
  if (!ReadStruct(answer, d)) return;
  const std::span<const uint8_t> descriptor = answer.first(std::min<size_t>(answer.size(), d.Size));
  constexpr size_t kHead = offsetof(STORAGE_IDENTIFIER, Identifier);
  size_t offset = offsetof(STORAGE_DEVICE_ID_DESCRIPTOR, Identifiers);
  for (DWORD i = 0; i < d.NumberOfIdentifiers; ++i) {
    // The offset is compared first, so the subtraction cannot wrap when NextOffset led past the
    // end.
    if (offset > descriptor.size() || descriptor.size() - offset < kHead) return;
    STORAGE_IDENTIFIER id{};
    // Copies the fixed head alone; the identifier's bytes vary in length and are read from the
    // span.
    std::memcpy(&id, descriptor.data() + offset, kHead);
    const size_t start = offset + kHead;
    if (id.IdentifierSize > descriptor.size() - start) return;
    // Text identifiers are passed over because LowerHex would spell out their character codes.
    if (id.CodeSet == StorageIdCodeSetBinary && id.Association == StorageIdAssocDevice && id.IdentifierSize > 0) {
      for (const WorldWideType& known : kWorldWideTypes) {
        if (id.Type == known.type) {
          device.wwn = known.prefix + LowerHex(descriptor.subspan(start, id.IdentifierSize));
          return;
        }
      }
    }
    // Zero marks the last identifier; going on would read the same one again.
    if (id.NextOffset == 0) return;
    // NextOffset counts from the start of this identifier. With the first at 12 and a step of 24,
    // the next begins at 36.
    offset += id.NextOffset;
  }
}

void ApplyAccessAlignment(std::span<const uint8_t> answer, StorageDevice& device) {
  STORAGE_ACCESS_ALIGNMENT_DESCRIPTOR d{};
  if (!ReadStruct(answer, d)) return;
  // A zero size tells nothing, so it does not replace the field. The two sizes are judged apart:
  // one can be set without the other.
  if (d.BytesPerLogicalSector != 0) device.logical_sector_bytes = d.BytesPerLogicalSector;
  if (d.BytesPerPhysicalSector != 0) device.physical_sector_bytes = d.BytesPerPhysicalSector;
}

void ApplySeekPenalty(std::span<const uint8_t> answer, StorageDevice& device) {
  DEVICE_SEEK_PENALTY_DESCRIPTOR d{};
  if (!ReadStruct(answer, d)) return;
  device.rotational = d.IncursSeekPenalty != FALSE;
}

void ApplyGeometry(std::span<const uint8_t> answer, StorageDevice& device) {
  // Only the geometry and the size: the partition and detection data that
  // may follow are not needed.
  constexpr size_t kSizeEnd = offsetof(DISK_GEOMETRY_EX, DiskSize) + sizeof(LARGE_INTEGER);
  // ReadStruct would ask for the whole structure, 40 bytes with its trailing placeholder, and so
  // refuse an answer that ends after the size at byte 32.
  if (answer.size() < kSizeEnd) return;
  LARGE_INTEGER size{};
  std::memcpy(&size, answer.data() + offsetof(DISK_GEOMETRY_EX, DiskSize), sizeof size);
  // The size is signed in the structure; a zero or negative one is dropped before the cast could
  // make it a huge number.
  if (size.QuadPart > 0) device.size_bytes = static_cast<uint64_t>(size.QuadPart);
}

std::optional<uint32_t> DiskNumber(std::span<const uint8_t> answer) {
  STORAGE_DEVICE_NUMBER n{};
  // Device numbers are counted per device type: a CD-ROM drive numbered 0 is not PhysicalDrive0.
  if (!ReadStruct(answer, n) || n.DeviceType != FILE_DEVICE_DISK) return std::nullopt;
  return n.DeviceNumber;
}

}  // namespace korvane
