#include <cstdint>

#include "report/hardware/hardware_sections.h"
#include "report/hardware/section_lines.h"
#include "smbios/version_gate.h"

namespace korvane {
namespace {

// The block of the array a memory device belongs to, under a sub-heading of
// its own. Every device of an array repeats it.
void WritePhysicalMemoryArray(ReportFile& out, const TPhysicalMemoryArrayInformation& array) {
  out.WriteSectionHeading("Physical Memory Array");
  out.WriteReportLine(FirmwareTextLine("Location: ", array.GetLocationStr()));
  out.WriteReportLine(FirmwareTextLine("Use: ", array.GetUseStr()));
  out.WriteReportLine(FirmwareTextLine("Error Correction: ", array.GetErrorCorrectionStr()));
  const uint32_t capacity = array.MaximumCapacity();
  if (capacity == TPhysicalMemoryArrayInformation::kUseExtendedMaximumCapacity) {
    // A byte count: printed unsigned, never as a negative number.
    out.WriteReportLine(Format("Maximum Capacity: %d bytes", {array.ExtendedMaximumCapacity()}));
  } else {
    // The kilobyte double word is printed as a signed 32-bit number, as this
    // report always has (values from 80000001h on are invalid in the table).
    out.WriteReportLine(Format("Maximum Capacity: %d Kb", {static_cast<int32_t>(capacity)}));
  }
  out.WriteReportLine(Format("Memory devices: %d", {array.NumberOfMemoryDevices()}));
}

void WriteMemoryDevice(ReportFile& out, const TMemoryDeviceInformation& device) {
  // Numbers are printed as read: the table's "unknown" markers (FFFFh widths,
  // speed 0) get no text of their own.
  out.WriteReportLine(Format("Total Width: %d bits", {device.TotalWidth()}));
  out.WriteReportLine(Format("Data Width: %d bits", {device.DataWidth()}));
  out.WriteReportLine(Format("Size: %d Mbytes", {device.GetSize()}));
  out.WriteReportLine(FirmwareTextLine("Form Factor: ", device.GetFormFactor()));
  out.WriteReportLine(FirmwareTextLine("Device Locator: ", device.GetDeviceLocatorStr()));
  out.WriteReportLine(FirmwareTextLine("Bank Locator: ", device.GetBankLocatorStr()));
  out.WriteReportLine(FirmwareTextLine("Memory Type: ", device.GetMemoryTypeStr()));
  out.WriteReportLine(Format("Speed: %d MHz", {device.GetSpeed()}));
  out.WriteReportLine(FirmwareTextLine("Manufacturer: ", device.ManufacturerStr()));
  out.WriteReportLine(FirmwareTextLine("Serial Number: ", device.SerialNumberStr()));
  out.WriteReportLine(FirmwareTextLine("Asset Tag: ", device.AssetTagStr()));
  out.WriteReportLine(FirmwareTextLine("Part Number: ", device.PartNumberStr()));
  if (device.PhysicalMemoryArrayHandle() != 0 && device.PhysicalMemoryArray != nullptr) {
    WritePhysicalMemoryArray(out, *device.PhysicalMemoryArray);
  }
}

void WriteMemoryDeviceMappedAddress(ReportFile& out, const TMemoryDeviceMappedAddressInformation& mapped,
                                    bool has_extended_addresses) {
  out.WriteReportLine(Format("Starting Address: %.8x", {mapped.StartingAddress()}));
  out.WriteReportLine(Format("Ending   Address: %.8x", {mapped.EndingAddress()}));
  out.WriteReportLine(Format("Memory Device Handle: %.4x", {mapped.MemoryDeviceHandle()}));
  out.WriteReportLine(Format("Memory Array Mapped Address Handle: %.4x", {mapped.MemoryArrayMappedAddressHandle()}));
  out.WriteReportLine(Format("Partition Row Position: %d", {mapped.PartitionRowPosition()}));
  out.WriteReportLine(Format("Interleave Position: %d", {mapped.InterleavePosition()}));
  out.WriteReportLine(Format("Interleaved Data Depth: %d", {mapped.InterleavedDataDepth()}));
  if (has_extended_addresses) {
    out.WriteReportLine(Format("Extended Starting Address: %x", {mapped.ExtendedStartingAddress()}));
    out.WriteReportLine(Format("Extended Ending Address: %x", {mapped.ExtendedEndingAddress()}));
  }
  out.WriteReportLine(ReportLine());
}

}  // namespace

void GetMemoryDeviceInfo(ReportContext& ctx) {
  WriteEachRecord(
      ctx, &TSmbiosReader::MemoryDeviceInfo, "No Memory Device Info was found",
      [&](const TSmbiosReader&, const TMemoryDeviceInformation& device) { WriteMemoryDevice(ctx.out, device); });
}

void GetMemDeviceMappedInfo(ReportContext& ctx) {
  WriteEachRecord(
      ctx, &TSmbiosReader::MemoryDeviceMappedAddressInformation, "No Memory Device Mapped Address Info was found",
      [&](const TSmbiosReader& reader, const TMemoryDeviceMappedAddressInformation& mapped) {
        // The extended addresses exist from SMBIOS 2.7 on. The version text is
        // compared by character codes, so "2.10" counts as older than "2.7".
        WriteMemoryDeviceMappedAddress(ctx.out, mapped, SmbiosVersionNotBefore(reader.SmbiosVersion(), "2.7"));
      });
}

}  // namespace korvane
