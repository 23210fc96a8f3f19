#include <cstdint>

#include "report/hardware/hardware_sections.h"
#include "report/hardware/smbios_section_support.h"
#include "smbios/version_gate.h"

namespace korvane {
namespace {

// The block of the array a memory device belongs to, under a sub-heading of
// its own. Every device of an array repeats it.
void WritePhysicalMemoryArray(ReportFile& out, const TPhysicalMemoryArrayInformation& array) {
  out.WriteSectionHeading("Physical Memory Array");
  out.WriteReportLine(ReportLine("Location: ") << Bytes{array.GetLocationStr()});
  out.WriteReportLine(ReportLine("Use: ") << Bytes{array.GetUseStr()});
  out.WriteReportLine(ReportLine("Error Correction: ") << Bytes{array.GetErrorCorrectionStr()});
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
  out.WriteReportLine(Format("Form Factor: %s", {Bytes{device.GetFormFactor()}}));
  out.WriteReportLine(Format("Device Locator: %s", {Bytes{device.GetDeviceLocatorStr()}}));
  out.WriteReportLine(Format("Bank Locator: %s", {Bytes{device.GetBankLocatorStr()}}));
  out.WriteReportLine(Format("Memory Type: %s", {Bytes{device.GetMemoryTypeStr()}}));
  out.WriteReportLine(Format("Speed: %d MHz", {device.Speed()}));
  out.WriteReportLine(Format("Manufacturer: %s", {Bytes{device.ManufacturerStr()}}));
  out.WriteReportLine(Format("Serial Number: %s", {Bytes{device.SerialNumberStr()}}));
  out.WriteReportLine(Format("Asset Tag: %s", {Bytes{device.AssetTagStr()}}));
  out.WriteReportLine(Format("Part Number: %s", {Bytes{device.PartNumberStr()}}));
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
  const TSmbiosReader reader = MakeSectionReader(ctx);
  if (!reader.HasMemoryDeviceInfo()) {
    ctx.out.WriteReportLine("No Memory Device Info was found");
    return;
  }
  for (const TMemoryDeviceInformation& device : reader.MemoryDeviceInfo()) WriteMemoryDevice(ctx.out, device);
}

void GetMemDeviceMappedInfo(ReportContext& ctx) {
  const TSmbiosReader reader = MakeSectionReader(ctx);
  if (!reader.HasMemoryDeviceMappedAddressInfo()) {
    ctx.out.WriteReportLine("No Memory Device Mapped Address Info was found");
    return;
  }
  // The extended addresses exist from SMBIOS 2.7 on. The version text is
  // compared by character codes, so "2.10" counts as older than "2.7".
  const bool has_extended_addresses = SmbiosVersionNotBefore(reader.SmbiosVersion(), "2.7");
  for (const TMemoryDeviceMappedAddressInformation& mapped : reader.MemoryDeviceMappedAddressInformation()) {
    WriteMemoryDeviceMappedAddress(ctx.out, mapped, has_extended_addresses);
  }
}

}  // namespace korvane
