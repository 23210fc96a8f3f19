#include <string>
#include <string_view>

#include "report/hardware/hardware_sections.h"
#include "report/hardware/section_lines.h"
#include "smbios/version_gate.h"

namespace korvane {
namespace {

// A probe or speed word: "<label>: Unknown" (null in the document) for the
// 8000h marker, otherwise the template with the word divided by `divisor`
// (rounded down).
void PutMeasuredWord(ReportBody& out, std::string_view label, std::string_view value_template, uint16_t word,
                     unsigned divisor, Unit unit) {
  const std::string name(label);
  if (word == kProbeValueUnknown) {
    out.Put(name + ": %s", Shown(FieldValue(), "Unknown", unit));
  } else {
    out.Put(name + ": " + std::string(value_template), Field{{}, word / divisor, unit});
  }
}

}  // namespace

void GetCoolingDeviceInfo(ReportContext& ctx) {
  WriteEachRecord(ctx, &TSmbiosReader::CoolingDeviceInformation, "devices", "No Cooling Device Info was found",
                  [](ReportBody& out, const TSmbiosReader& reader, const TCoolingDeviceInformation& device) {
                    // The version gate compares the version text by character codes: "2.10"
                    // counts as before "2.7".
                    const bool has_description = SmbiosVersionNotBefore(reader.SmbiosVersion(), "2.7");
                    if (device.TemperatureProbeHandle() != 0xFFFF) {
                      out.Number("Temperature Probe Handle: %.4x", device.TemperatureProbeHandle());
                    }
                    out.Put("Device Type and Status: %s", {{}, ByteToBinary(device.DeviceTypeAndStatus())});
                    out.Firmware("Type: ", device.GetDeviceType());
                    out.Firmware("Status: ", device.GetStatus());
                    out.Number("Cooling Unit Group: %d", device.CoolingUnitGroup());
                    out.Number("OEM Specific: %.8x", device.OEMDefined());
                    PutMeasuredWord(out, "Nominal Speed", "%d rpm", device.NominalSpeed(), 1, Unit::kRpm);
                    if (has_description) out.Firmware("Description: ", device.GetDescriptionStr());
                  });
}

void GetTempProbeInfo(ReportContext& ctx) {
  WriteEachRecord(ctx, &TSmbiosReader::TemperatureProbeInformation, "probes", "No Temperature Probe Info was found",
                  [](ReportBody& out, const TSmbiosReader&, const TTemperatureProbeInformation& probe) {
                    out.Firmware("Description: ", probe.GetDescriptionStr());
                    out.Put("Location and Status: %s", {{}, ByteToBinary(probe.LocationAndStatus())});
                    out.Firmware("Location: ", probe.GetLocation());
                    out.Firmware("Status: ", probe.GetStatus());
                    // "C°" is the program's own text and goes through the code-set conversion.
                    PutMeasuredWord(out, "Maximum Value", "%d C°", probe.MaximumValue(), 10, Unit::kCelsius);
                    PutMeasuredWord(out, "Minimum Value", "%d C°", probe.MinimumValue(), 10, Unit::kCelsius);
                    PutMeasuredWord(out, "Resolution", "%d C°", probe.Resolution(), 1000, Unit::kCelsius);
                    if (probe.Tolerance() == kProbeValueUnknown) {
                      out.Put("Tolerance: %s", Shown(FieldValue(), "Unknown", Unit::kCelsius));
                    } else {
                      out.Put("Tolerance: %n C°", Field{{}, probe.Tolerance() / 10.0, Unit::kCelsius});
                    }
                    out.Number("OEM Specific: %.8x", probe.OEMDefined());
                    if (probe.HasNominalValue()) {
                      PutMeasuredWord(out, "Nominal Value", "%d C°", probe.NominalValue(), 10, Unit::kCelsius);
                    }
                  });
}

}  // namespace korvane
