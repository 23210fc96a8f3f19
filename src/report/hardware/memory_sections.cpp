#include <cstdint>
#include <string>

#include "report/hardware/hardware_sections.h"
#include "report/hardware/section_lines.h"
#include "smbios/version_gate.h"

namespace korvane {
namespace {

// The block of the array a memory device belongs to, under a sub-heading of
// its own. Every device of an array repeats it.
void WritePhysicalMemoryArray(ReportBody& out, const TPhysicalMemoryArrayInformation& array) {
  out.Heading("Physical Memory Array");
  const auto block = out.Object("physical_memory_array");
  out.Firmware("Location: ", array.GetLocationStr());
  out.Firmware("Use: ", array.GetUseStr());
  out.Firmware("Error Correction: ", array.GetErrorCorrectionStr());
  const uint32_t capacity = array.MaximumCapacity();
  if (capacity == TPhysicalMemoryArrayInformation::kUseExtendedMaximumCapacity) {
    // A byte count: printed unsigned, never as a negative number.
    out.Number("Maximum Capacity: %d bytes", array.ExtendedMaximumCapacity(), Unit::kBytes);
  } else {
    // The kilobyte double word is printed as a signed 32-bit number, as this
    // report always has (values from 80000001h on are invalid in the table);
    // the document gives the byte count.
    const std::string kilobytes = std::to_string(static_cast<int32_t>(capacity));
    out.Put("Maximum Capacity: %s Kb", Shown(uint64_t{capacity} * 1024, kilobytes, Unit::kBytes));
  }
  out.Number("Memory devices: %d", array.NumberOfMemoryDevices());
}

// The text prints the number as read; the document has null where the table
// marks the value as unknown.
void PutMarkedNumber(ReportBody& out, std::string_view form, uint32_t value, bool unknown, Unit unit) {
  const std::string text = std::to_string(value);
  out.Put(form, Shown(unknown ? FieldValue() : FieldValue(value), text, unit));
}

void WriteMemoryDevice(ReportBody& out, const TMemoryDeviceInformation& device) {
  // The table's "unknown" markers (FFFFh widths, speed 0) get no text of
  // their own.
  PutMarkedNumber(out, "Total Width: %s bits", device.TotalWidth(), device.TotalWidth() == 0xFFFF, Unit::kBits);
  PutMarkedNumber(out, "Data Width: %s bits", device.DataWidth(), device.DataWidth() == 0xFFFF, Unit::kBits);
  PutMarkedNumber(out, "Size: %s Mbytes", device.GetSize(), device.Size() == 0xFFFF, Unit::kMebibytes);
  out.Firmware("Form Factor: ", device.GetFormFactor());
  out.Firmware("Device Locator: ", device.GetDeviceLocatorStr());
  out.Firmware("Bank Locator: ", device.GetBankLocatorStr());
  out.Firmware("Memory Type: ", device.GetMemoryTypeStr());
  PutMarkedNumber(out, "Speed: %s MHz", device.GetSpeed(), device.GetSpeed() == 0, Unit::kMegahertz);
  out.Firmware("Manufacturer: ", device.ManufacturerStr());
  out.Firmware("Serial Number: ", device.SerialNumberStr(), kIdentifying);
  out.Firmware("Asset Tag: ", device.AssetTagStr(), kIdentifying);
  out.Firmware("Part Number: ", device.PartNumberStr());
  if (device.PhysicalMemoryArrayHandle() != 0 && device.PhysicalMemoryArray != nullptr) {
    WritePhysicalMemoryArray(out, *device.PhysicalMemoryArray);
  }
}

void WriteMemoryDeviceMappedAddress(ReportBody& out, const TMemoryDeviceMappedAddressInformation& mapped,
                                    bool has_extended_addresses) {
  out.Number("Starting Address: %.8x", mapped.StartingAddress());
  out.Number("Ending   Address: %.8x", mapped.EndingAddress());
  out.Number("Memory Device Handle: %.4x", mapped.MemoryDeviceHandle());
  out.Number("Memory Array Mapped Address Handle: %.4x", mapped.MemoryArrayMappedAddressHandle());
  out.Number("Partition Row Position: %d", mapped.PartitionRowPosition());
  out.Number("Interleave Position: %d", mapped.InterleavePosition());
  out.Number("Interleaved Data Depth: %d", mapped.InterleavedDataDepth());
  if (has_extended_addresses) {
    out.Number("Extended Starting Address: %x", mapped.ExtendedStartingAddress());
    out.Number("Extended Ending Address: %x", mapped.ExtendedEndingAddress());
  }
  out.Blank();
}

}  // namespace

void GetMemoryDeviceInfo(ReportContext& ctx) {
  WriteEachRecord(ctx, &TSmbiosReader::MemoryDeviceInfo, "devices", "No Memory Device Info was found",
                  [](ReportBody& out, const TSmbiosReader&, const TMemoryDeviceInformation& device) {
                    WriteMemoryDevice(out, device);
                  });
}

void GetMemDeviceMappedInfo(ReportContext& ctx) {
  WriteEachRecord(
      ctx, &TSmbiosReader::MemoryDeviceMappedAddressInformation, "addresses",
      "No Memory Device Mapped Address Info was found",
      [](ReportBody& out, const TSmbiosReader& reader, const TMemoryDeviceMappedAddressInformation& mapped) {
        // The extended addresses exist from SMBIOS 2.7 on. The version text is
        // compared by character codes, so "2.10" counts as older than "2.7".
        WriteMemoryDeviceMappedAddress(out, mapped, SmbiosVersionNotBefore(reader.SmbiosVersion(), "2.7"));
      });
}

}  // namespace korvane
