#include <cstdint>
#include <optional>
#include <string>

#include "report/hardware/hardware_sections.h"
#include "report/hardware/section_lines.h"
#include "smbios/smbios_version_gates.h"

namespace korvane {
namespace {

// The block of the array a memory device belongs to, under a sub-heading of
// its own. Every device of an array repeats it.
void WritePhysicalMemoryArray(ReportBody& out, const TPhysicalMemoryArrayInformation& array) {
  out.Heading("Physical Memory Array");
  const auto block = out.Object("physical_memory_array");
  out.Coded({"location", "location_code"}, "Location: ", array.LocationCoded());
  out.Coded({"use", "use_code"}, "Use: ", array.UseCoded());
  out.Coded({"error_correction", "error_correction_code"}, "Error Correction: ", array.ErrorCorrectionCoded());
  const std::optional<uint32_t> capacity = array.MaximumCapacity();
  if (capacity == TPhysicalMemoryArrayInformation::kUseExtendedMaximumCapacity) {
    // A byte count: printed unsigned, never as a negative number. A structure
    // too short to hold it has no capacity to show.
    out.Number("maximum_capacity_bytes", "Maximum Capacity: %d bytes", array.ExtendedMaximumCapacity(), Unit::kBytes);
  } else if (capacity) {
    // The kilobyte double word is printed as a signed 32-bit number, as this
    // report always has (values from 80000001h on are invalid in the table);
    // the document gives the byte count.
    const std::string kilobytes = std::to_string(static_cast<int32_t>(*capacity));
    out.Put("Maximum Capacity: %s Kb",
            Shown("maximum_capacity_bytes", uint64_t{*capacity} * 1024, kilobytes, Unit::kBytes));
  }
  out.Number("memory_devices", "Memory devices: %d", array.NumberOfMemoryDevices());
}

// The text prints the number as read; the document has null where the table
// marks the value as unknown. A number the structure is too short for has no
// line, and null in the document.
void PutMarkedNumber(ReportBody& out, JsonKey key, std::string_view form, std::optional<uint32_t> value, bool unknown,
                     Unit unit) {
  if (!value) {
    out.Model(key, FieldValue(), unit);
    return;
  }
  const std::string text = std::to_string(*value);
  out.Put(form, Shown(key, unknown ? FieldValue() : FieldValue(*value), text, unit));
}

void WriteMemoryDevice(ReportBody& out, const TMemoryDeviceInformation& device) {
  // The table's "unknown" markers (FFFFh widths, speed 0) get no text of
  // their own.
  PutMarkedNumber(out, "total_width_bits", "Total Width: %s bits", device.TotalWidth(), device.TotalWidth() == 0xFFFF,
                  Unit::kBits);
  PutMarkedNumber(out, "data_width_bits", "Data Width: %s bits", device.DataWidth(), device.DataWidth() == 0xFFFF,
                  Unit::kBits);
  PutMarkedNumber(out, "size_mib", "Size: %s Mbytes", device.GetSize(), device.Size() == 0xFFFF, Unit::kMebibytes);
  out.Coded({"form_factor", "form_factor_code"}, "Form Factor: ", device.FormFactorCoded());
  out.Firmware("device_locator", "Device Locator: ", device.GetDeviceLocatorStr());
  out.Firmware("bank_locator", "Bank Locator: ", device.GetBankLocatorStr());
  out.Coded({"memory_type", "memory_type_code"}, "Memory Type: ", device.MemoryTypeCoded());
  // Transfers per second: the table's unit since SMBIOS 3.2 (once called MHz).
  PutMarkedNumber(out, "speed_mts", "Speed: %s MHz", device.GetSpeed(), device.GetSpeed() == 0u, Unit::kNone);
  const std::optional<uint32_t> configured = device.ConfiguredSpeed();
  out.Model("configured_speed_mts", configured != 0u ? configured : std::nullopt);
  out.VendorText("manufacturer", "Manufacturer: ", device.ManufacturerStr());
  out.VendorText("serial_number", "Serial Number: ", device.SerialNumberStr(), kIdentifying);
  out.VendorText("asset_tag", "Asset Tag: ", device.AssetTagStr(), kIdentifying);
  out.VendorText("part_number", "Part Number: ", device.PartNumberStr());
  if (device.PhysicalMemoryArrayHandle() != 0 && device.PhysicalMemoryArray != nullptr) {
    WritePhysicalMemoryArray(out, *device.PhysicalMemoryArray);
  } else {
    out.Model("physical_memory_array", FieldValue());
  }
}

void WriteMemoryDeviceMappedAddress(ReportBody& out, const TMemoryDeviceMappedAddressInformation& mapped,
                                    bool has_extended_addresses) {
  out.Number("starting_address", "Starting Address: %.8x", mapped.StartingAddress());
  out.Number("ending_address", "Ending   Address: %.8x", mapped.EndingAddress());
  out.Number("memory_device_handle", "Memory Device Handle: %.4x", mapped.MemoryDeviceHandle());
  out.Number("memory_array_mapped_address_handle", "Memory Array Mapped Address Handle: %.4x",
             mapped.MemoryArrayMappedAddressHandle());
  out.Number("partition_row_position", "Partition Row Position: %d", mapped.PartitionRowPosition());
  out.Number("interleave_position", "Interleave Position: %d", mapped.InterleavePosition());
  out.Number("interleaved_data_depth", "Interleaved Data Depth: %d", mapped.InterleavedDataDepth());
  if (has_extended_addresses) {
    out.Number("extended_starting_address", "Extended Starting Address: %x", mapped.ExtendedStartingAddress());
    out.Number("extended_ending_address", "Extended Ending Address: %x", mapped.ExtendedEndingAddress());
  } else {
    out.Model("extended_starting_address", FieldValue());
    out.Model("extended_ending_address", FieldValue());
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
        WriteMemoryDeviceMappedAddress(
            out, mapped, SmbiosVersionOpens(reader.SmbiosVersion(), TSmbiosVersionGate::MappedExtendedAddresses));
      });
}

}  // namespace korvane
