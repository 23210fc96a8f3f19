#include <string>
#include <string_view>

#include "report/hardware/hardware_sections.h"
#include "report/hardware/section_lines.h"
#include "smbios/smbios_version_gates.h"

namespace korvane {
namespace {

// A probe or speed word: "<label>: Unknown" (null in the document) for the
// 8000h marker, otherwise the template with the word divided by `divisor`
// (rounded down).
void PutMeasuredWord(ReportBody& out, JsonKey key, std::string_view label, std::string_view value_template,
                     uint16_t word, unsigned divisor, Unit unit) {
  const std::string name(label);
  if (word == kProbeValueUnknown) {
    out.Put(name + ": %s", Shown(key, FieldValue(), "Unknown", unit));
  } else {
    out.Put(name + ": " + std::string(value_template), Field{key, word / divisor, unit});
  }
}

}  // namespace

void GetCoolingDeviceInfo(ReportContext& ctx) {
  WriteEachRecord(
      ctx, &TSmbiosReader::CoolingDeviceInformation, "devices", "No Cooling Device Info was found",
      [](ReportBody& out, const TSmbiosReader& reader, const TCoolingDeviceInformation& device) {
        const bool has_description =
            SmbiosVersionOpens(reader.SmbiosVersion(), TSmbiosVersionGate::CoolingDeviceDescription);
        if (device.TemperatureProbeHandle() != 0xFFFF) {
          out.Number("temperature_probe_handle", "Temperature Probe Handle: %.4x", device.TemperatureProbeHandle());
        }
        out.Put("Device Type and Status: %s", {"device_type_and_status", ByteToBinary(device.DeviceTypeAndStatus())});
        out.Firmware("type", "Type: ", device.GetDeviceType());
        out.Firmware("status", "Status: ", device.GetStatus());
        out.Number("cooling_unit_group", "Cooling Unit Group: %d", device.CoolingUnitGroup());
        out.Number("oem_specific", "OEM Specific: %.8x", device.OEMDefined());
        PutMeasuredWord(out, "nominal_speed_rpm", "Nominal Speed", "%d rpm", device.NominalSpeed(), 1, Unit::kRpm);
        if (has_description) out.Firmware("description", "Description: ", device.GetDescriptionStr());
      });
}

void GetTempProbeInfo(ReportContext& ctx) {
  WriteEachRecord(
      ctx, &TSmbiosReader::TemperatureProbeInformation, "probes", "No Temperature Probe Info was found",
      [](ReportBody& out, const TSmbiosReader&, const TTemperatureProbeInformation& probe) {
        out.Firmware("description", "Description: ", probe.GetDescriptionStr());
        out.Put("Location and Status: %s", {"location_and_status", ByteToBinary(probe.LocationAndStatus())});
        out.Firmware("location", "Location: ", probe.GetLocation());
        out.Firmware("status", "Status: ", probe.GetStatus());
        // "C°" is the program's own text and goes through the code-set conversion.
        PutMeasuredWord(out, "maximum_value_c", "Maximum Value", "%d C°", probe.MaximumValue(), 10, Unit::kCelsius);
        PutMeasuredWord(out, "minimum_value_c", "Minimum Value", "%d C°", probe.MinimumValue(), 10, Unit::kCelsius);
        PutMeasuredWord(out, "resolution_c", "Resolution", "%d C°", probe.Resolution(), 1000, Unit::kCelsius);
        if (probe.Tolerance() == kProbeValueUnknown) {
          out.Put("Tolerance: %s", Shown("tolerance_c", FieldValue(), "Unknown", Unit::kCelsius));
        } else {
          out.Put("Tolerance: %n C°", Field{"tolerance_c", probe.Tolerance() / 10.0, Unit::kCelsius});
        }
        out.Number("oem_specific", "OEM Specific: %.8x", probe.OEMDefined());
        if (probe.HasNominalValue()) {
          PutMeasuredWord(out, "nominal_value_c", "Nominal Value", "%d C°", probe.NominalValue(), 10, Unit::kCelsius);
        }
      });
}

}  // namespace korvane
