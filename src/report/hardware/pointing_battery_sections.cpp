#include "report/hardware/hardware_sections.h"
#include "report/hardware/smbios_section_support.h"
#include "report/report_line.h"

namespace korvane {

void GetPointingDeviceInfo(ReportContext& ctx) {
  const TSmbiosReader reader = MakeSectionReader(ctx);
  if (!reader.HasBuiltInPointingDeviceInfo()) {
    ctx.out.WriteReportLine("No Built-in Pointing Device Info was found");
    return;
  }
  for (const TBuiltInPointingDeviceInformation& device : reader.BuiltInPointingDeviceInformation()) {
    ctx.out.WriteReportLine(Format("Type: %s", {device.GetType()}));
    ctx.out.WriteReportLine(Format("Interface: %s", {device.GetInterface()}));
    ctx.out.WriteReportLine(Format("Number of Buttons: %d", {device.NumberOfButtons()}));
  }
}

// A packed SBDS date that forms no calendar date (0000h: the battery keeps no
// SBDS data) leaves the text after the label empty, like the battery's other
// SBDS fields when they are not filled in.
void GetBatteryInfo(ReportContext& ctx) {
  const TSmbiosReader reader = MakeSectionReader(ctx);
  if (!reader.HasBatteryInfo()) {
    ctx.out.WriteReportLine("No Battery Info was found");
    return;
  }
  for (const TBatteryInformation& battery : reader.BatteryInformation()) {
    ctx.out.WriteReportLine(ReportLine("Location: ") << Bytes{battery.GetLocationStr()});
    ctx.out.WriteReportLine(ReportLine("Manufacturer: ") << Bytes{battery.GetManufacturerStr()});
    ctx.out.WriteReportLine(ReportLine("Manufacturer Date: ") << Bytes{battery.GetManufacturerDateStr()});
    ctx.out.WriteReportLine(ReportLine("Serial Number: ") << Bytes{battery.GetSerialNumberStr()});
    ctx.out.WriteReportLine(ReportLine("Device Name: ") << Bytes{battery.GetDeviceNameStr()});
    ctx.out.WriteReportLine(ReportLine("Device Chemistry: ") << Bytes{battery.GetDeviceChemistry()});
    ctx.out.WriteReportLine(Format("Design Capacity: %d mWatt/hours", {battery.DesignCapacity()}));
    ctx.out.WriteReportLine(Format("Design Voltage: %d mVolts", {battery.DesignVoltage()}));
    ctx.out.WriteReportLine(ReportLine("SBDS Version Number: ") << Bytes{battery.GetSBDSVersionNumberStr()});
    ctx.out.WriteReportLine(Format("Maximum Error in Battery Data: %d%%", {battery.MaximumError()}));
    // The report has always labelled the SBDS serial number like the version.
    ctx.out.WriteReportLine(Format("SBDS Version Number: %.4x", {battery.SBDSSerialNumber()}));
    const auto date = battery.GetSBDSManufacturerDate();
    ctx.out.WriteReportLine(ReportLine("SBDS Manufacture Date: ") << (date ? FormatSbdsDate(*date) : std::string()));
    ctx.out.WriteReportLine(ReportLine("SBDS Device Chemistry: ") << Bytes{battery.GetSBDSDeviceChemistryStr()});
    ctx.out.WriteReportLine(Format("OEM Specific: %.8x", {battery.OEMSpecific()}));
  }
}

}  // namespace korvane
