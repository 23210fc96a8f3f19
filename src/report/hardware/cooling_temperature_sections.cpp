#include <string_view>

#include "report/hardware/hardware_sections.h"
#include "report/hardware/smbios_section_support.h"
#include "report/report_line.h"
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
  const TSmbiosReader reader = MakeSectionReader(ctx);
  if (!reader.HasCoolingDeviceInfo()) {
    ctx.out.WriteReportLine("No Cooling Device Info was found");
    return;
  }
  // The version gate compares the version text by character codes: "2.10"
  // counts as before "2.7".
  const bool has_description = SmbiosVersionNotBefore(reader.SmbiosVersion(), "2.7");
  for (const TCoolingDeviceInformation& device : reader.CoolingDeviceInformation()) {
    if (device.TemperatureProbeHandle() != 0xFFFF) {
      ctx.out.WriteReportLine(Format("Temperature Probe Handle: %.4x", {device.TemperatureProbeHandle()}));
    }
    ctx.out.WriteReportLine(Format("Device Type and Status: %s", {ByteToBinary(device.DeviceTypeAndStatus())}));
    ctx.out.WriteReportLine(Format("Type: %s", {Bytes{device.GetDeviceType()}}));
    ctx.out.WriteReportLine(Format("Status: %s", {Bytes{device.GetStatus()}}));
    ctx.out.WriteReportLine(Format("Cooling Unit Group: %d", {device.CoolingUnitGroup()}));
    ctx.out.WriteReportLine(Format("OEM Specific: %.8x", {device.OEMDefined()}));
    ctx.out.WriteReportLine(MeasuredWordLine("Nominal Speed", "%d rpm", device.NominalSpeed(), 1));
    if (has_description) ctx.out.WriteReportLine(Format("Description: %s", {Bytes{device.GetDescriptionStr()}}));
  }
}

void GetTempProbeInfo(ReportContext& ctx) {
  const TSmbiosReader reader = MakeSectionReader(ctx);
  if (!reader.HasTemperatureProbeInfo()) {
    ctx.out.WriteReportLine("No Temperature Probe Info was found");
    return;
  }
  for (const TTemperatureProbeInformation& probe : reader.TemperatureProbeInformation()) {
    ctx.out.WriteReportLine(Format("Description: %s", {Bytes{probe.GetDescriptionStr()}}));
    ctx.out.WriteReportLine(Format("Location and Status: %s", {ByteToBinary(probe.LocationAndStatus())}));
    ctx.out.WriteReportLine(Format("Location: %s", {Bytes{probe.GetLocation()}}));
    ctx.out.WriteReportLine(Format("Status: %s", {Bytes{probe.GetStatus()}}));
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
  }
}

}  // namespace korvane
