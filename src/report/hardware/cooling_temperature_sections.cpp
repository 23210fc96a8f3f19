/*
 * Writes the cooling device and temperature probe sections from the SMBIOS reader, both as text
 * lines and as keyed values of the document. Each section gives WriteEachRecord a reader method, a
 * key for the records, a message for when none are found and a lambda that writes one record. The
 * two helpers above the sections turn raw probe words into values and handle the "unknown" marker
 * before any arithmetic. Where a record has no value, its key still goes into the document as
 * null.
 */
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
  // The label becomes part of the template given to Put; the labels used here hold no percent
  // sign.
  const std::string name(label);
  if (word == kProbeValueUnknown) {
    out.Put(name + ": %s", Shown(key, FieldValue(), "Unknown", unit));
  } else {
    out.Put(name + ": " + std::string(value_template), Field{key, word / divisor, unit});
  }
}

// A temperature word: tenths of a degree, signed (a probe's minimum may be
// -127.0 °C). The text shows whole degrees, the document the decimal value.
void PutTemperatureWord(ReportBody& out, JsonKey key, std::string_view label, uint16_t word) {
  const std::string name(label);
  // This test must come before the signed cast, which would turn the marker 8000h into -3276.8
  // degrees.
  if (word == kProbeValueUnknown) {
    out.Put(name + ": %s", Shown(key, FieldValue(), "Unknown", Unit::kCelsius));
    return;
  }
  // The cast restores the sign: FB0Ah is 64266 unsigned but -1270 as int16_t, which is -127.0
  // degrees.
  const int tenths = static_cast<int16_t>(word);
  // Integer division drops the tenths towards zero: 255 shows as 25, while the document gets 25.5.
  const std::string degrees = std::to_string(tenths / 10);
  out.Put(name + ": %s C°", Shown(key, tenths / 10.0, degrees, Unit::kCelsius));
}

}  // namespace

void GetCoolingDeviceInfo(ReportContext& ctx) {
  WriteEachRecord(
      ctx, &TSmbiosReader::CoolingDeviceInformation, "devices", "No Cooling Device Info was found",
      [](ReportBody& out, const TSmbiosReader& reader, const TCoolingDeviceInformation& device) {
        // The description depends on the table's SMBIOS version, so it is read only when the
        // version gate is open.
        const bool has_description =
            SmbiosVersionOpens(reader.SmbiosVersion(), TSmbiosVersionGate::CoolingDeviceDescription);
        if (device.TemperatureProbeHandle() != 0xFFFF) {
          out.Number("temperature_probe_handle", "Temperature Probe Handle: %.4x", device.TemperatureProbeHandle());
        } else {
          out.Model("temperature_probe_handle", FieldValue());  // FFFFh: no probe
        }
        out.Put("Device Type and Status: %s", Repeated(ByteToBinary(device.DeviceTypeAndStatus())));
        out.Model("device_type_and_status_raw", device.DeviceTypeAndStatusByte());
        out.Coded({"type", "type_code"}, "Type: ", device.DeviceTypeCoded());
        out.Coded({"status", "status_code"}, "Status: ", device.StatusCoded());
        out.Number("cooling_unit_group", "Cooling Unit Group: %d", device.CoolingUnitGroup());
        out.Number("oem_specific", "OEM Specific: %.8x", device.OEMDefined());
        // Divisor 1 passes the speed through as read; only the marker gets special treatment.
        PutMeasuredWord(out, "nominal_speed_rpm", "Nominal Speed", "%d rpm", device.NominalSpeed(), 1, Unit::kRpm);
        if (has_description) {
          out.Firmware("description", "Description: ", device.GetDescriptionStr());
        } else {
          out.Model("description", FieldValue());
        }
      });
}

void GetTempProbeInfo(ReportContext& ctx) {
  WriteEachRecord(ctx, &TSmbiosReader::TemperatureProbeInformation, "probes", "No Temperature Probe Info was found",
                  [](ReportBody& out, const TSmbiosReader&, const TTemperatureProbeInformation& probe) {
                    out.Firmware("description", "Description: ", probe.GetDescriptionStr());
                    out.Put("Location and Status: %s", Repeated(ByteToBinary(probe.LocationAndStatus())));
                    out.Model("location_and_status_raw", probe.LocationAndStatusByte());
                    out.Coded({"location", "location_code"}, "Location: ", probe.LocationCoded());
                    out.Coded({"status", "status_code"}, "Status: ", probe.StatusCoded());
                    // "C°" is the program's own text and goes through the code-set conversion.
                    PutTemperatureWord(out, "maximum_value_c", "Maximum Value", probe.MaximumValue());
                    PutTemperatureWord(out, "minimum_value_c", "Minimum Value", probe.MinimumValue());
                    // The word counts thousandths of a degree, so 1500 shows as 1.
                    PutMeasuredWord(out, "resolution_c", "Resolution", "%d C°", probe.Resolution(), 1000,
                                    Unit::kCelsius);
                    // Tolerance does not use PutMeasuredWord, whose integer division would turn 5
                    // tenths into 0. Here 5 becomes 0.5, and %n prints it with two decimals.
                    if (probe.Tolerance() == kProbeValueUnknown) {
                      out.Put("Tolerance: %s", Shown("tolerance_c", FieldValue(), "Unknown", Unit::kCelsius));
                    } else {
                      out.Put("Tolerance: %n C°", Field{"tolerance_c", probe.Tolerance() / 10.0, Unit::kCelsius});
                    }
                    out.Number("oem_specific", "OEM Specific: %.8x", probe.OEMDefined());
                    // A probe without this field gets no text line, only a null in the document. A
                    // field that holds the marker still prints "Unknown".
                    if (probe.HasNominalValue()) {
                      PutTemperatureWord(out, "nominal_value_c", "Nominal Value", probe.NominalValue());
                    } else {
                      out.Model("nominal_value_c", FieldValue(), Unit::kCelsius);
                    }
                  });
}

}  // namespace korvane
