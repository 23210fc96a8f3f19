#include <string_view>

#include "report/hardware/hardware_sections.h"
#include "report/hardware/section_lines.h"
#include "smbios/version_gate.h"

namespace korvane {
namespace {

// A probe or speed word: "<label>: Unknown" for the 8000h marker, otherwise
// the template with the word divided by `divisor` (rounded down).
ReportLine MeasuredWordLine(std::string_view label, std::string_view value_template, uint16_t word, unsigned divisor) {
  if (word == kProbeValueUnknown) return Format(std::string(label) + ": %s", {"Unknown"});
  return Format(std::string(label) + ": " + std::string(value_template), {word / divisor});
}

}  // namespace

void GetCoolingDeviceInfo(ReportContext& ctx) {
  WriteEachRecord(
      ctx, &TSmbiosReader::CoolingDeviceInformation, "No Cooling Device Info was found",
      [&](const TSmbiosReader& reader, const TCoolingDeviceInformation& device) {
        // The version gate compares the version text by character codes: "2.10"
        // counts as before "2.7".
        const bool has_description = SmbiosVersionNotBefore(reader.SmbiosVersion(), "2.7");
        if (device.TemperatureProbeHandle() != 0xFFFF) {
          ctx.out.WriteReportLine(Format("Temperature Probe Handle: %.4x", {device.TemperatureProbeHandle()}));
        }
        ctx.out.WriteReportLine(Format("Device Type and Status: %s", {ByteToBinary(device.DeviceTypeAndStatus())}));
        ctx.out.WriteReportLine(FirmwareTextLine("Type: ", device.GetDeviceType()));
        ctx.out.WriteReportLine(FirmwareTextLine("Status: ", device.GetStatus()));
        ctx.out.WriteReportLine(Format("Cooling Unit Group: %d", {device.CoolingUnitGroup()}));
        ctx.out.WriteReportLine(Format("OEM Specific: %.8x", {device.OEMDefined()}));
        ctx.out.WriteReportLine(MeasuredWordLine("Nominal Speed", "%d rpm", device.NominalSpeed(), 1));
        if (has_description) ctx.out.WriteReportLine(FirmwareTextLine("Description: ", device.GetDescriptionStr()));
      });
}

void GetTempProbeInfo(ReportContext& ctx) {
  WriteEachRecord(
      ctx, &TSmbiosReader::TemperatureProbeInformation, "No Temperature Probe Info was found",
      [&](const TSmbiosReader&, const TTemperatureProbeInformation& probe) {
        ctx.out.WriteReportLine(FirmwareTextLine("Description: ", probe.GetDescriptionStr()));
        ctx.out.WriteReportLine(Format("Location and Status: %s", {ByteToBinary(probe.LocationAndStatus())}));
        ctx.out.WriteReportLine(FirmwareTextLine("Location: ", probe.GetLocation()));
        ctx.out.WriteReportLine(FirmwareTextLine("Status: ", probe.GetStatus()));
        // "C°" is the program's own text and goes through the code-set conversion.
        ctx.out.WriteReportLine(MeasuredWordLine("Maximum Value", "%d C°", probe.MaximumValue(), 10));
        ctx.out.WriteReportLine(MeasuredWordLine("Minimum Value", "%d C°", probe.MinimumValue(), 10));
        ctx.out.WriteReportLine(MeasuredWordLine("Resolution", "%d C°", probe.Resolution(), 1000));
        if (probe.Tolerance() == kProbeValueUnknown) {
          ctx.out.WriteReportLine(Format("Tolerance: %s", {"Unknown"}));
        } else {
          ctx.out.WriteReportLine(Format("Tolerance: %n C°", {probe.Tolerance() / 10.0}));
        }
        ctx.out.WriteReportLine(Format("OEM Specific: %.8x", {probe.OEMDefined()}));
        if (probe.HasNominalValue()) {
          ctx.out.WriteReportLine(MeasuredWordLine("Nominal Value", "%d C°", probe.NominalValue(), 10));
        }
      });
}

}  // namespace korvane
