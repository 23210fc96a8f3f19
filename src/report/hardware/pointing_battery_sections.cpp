#include "report/hardware/hardware_sections.h"
#include "report/hardware/section_lines.h"

namespace korvane {

void GetPointingDeviceInfo(ReportContext& ctx) {
  WriteEachRecord(ctx, &TSmbiosReader::BuiltInPointingDeviceInformation, "No Built-in Pointing Device Info was found",
                  [&](const TSmbiosReader&, const TBuiltInPointingDeviceInformation& device) {
                    ctx.out.WriteReportLine(Format("Type: %s", {device.GetType()}));
                    ctx.out.WriteReportLine(Format("Interface: %s", {device.GetInterface()}));
                    ctx.out.WriteReportLine(Format("Number of Buttons: %d", {device.NumberOfButtons()}));
                  });
}

// A packed SBDS date that forms no calendar date (0000h: the battery keeps no
// SBDS data) leaves the text after the label empty, like the battery's other
// SBDS fields when they are not filled in.
void GetBatteryInfo(ReportContext& ctx) {
  WriteEachRecord(
      ctx, &TSmbiosReader::BatteryInformation, "No Battery Info was found",
      [&](const TSmbiosReader&, const TBatteryInformation& battery) {
        ctx.out.WriteReportLine(FirmwareTextLine("Location: ", battery.GetLocationStr()));
        ctx.out.WriteReportLine(FirmwareTextLine("Manufacturer: ", battery.GetManufacturerStr()));
        ctx.out.WriteReportLine(FirmwareTextLine("Manufacturer Date: ", battery.GetManufacturerDateStr()));
        ctx.out.WriteReportLine(FirmwareTextLine("Serial Number: ", battery.GetSerialNumberStr()));
        ctx.out.WriteReportLine(FirmwareTextLine("Device Name: ", battery.GetDeviceNameStr()));
        ctx.out.WriteReportLine(FirmwareTextLine("Device Chemistry: ", battery.GetDeviceChemistry()));
        ctx.out.WriteReportLine(Format("Design Capacity: %d mWatt/hours", {battery.DesignCapacity()}));
        ctx.out.WriteReportLine(Format("Design Voltage: %d mVolts", {battery.DesignVoltage()}));
        ctx.out.WriteReportLine(FirmwareTextLine("SBDS Version Number: ", battery.GetSBDSVersionNumberStr()));
        ctx.out.WriteReportLine(Format("Maximum Error in Battery Data: %d%%", {battery.MaximumError()}));
        // The report has always labelled the SBDS serial number like the version.
        ctx.out.WriteReportLine(Format("SBDS Version Number: %.4x", {battery.SBDSSerialNumber()}));
        const auto date = battery.GetSBDSManufacturerDate();
        ctx.out.WriteReportLine(ReportLine("SBDS Manufacture Date: ")
                                << (date ? FormatSbdsDate(*date) : std::string()));
        ctx.out.WriteReportLine(FirmwareTextLine("SBDS Device Chemistry: ", battery.GetSBDSDeviceChemistryStr()));
        ctx.out.WriteReportLine(Format("OEM Specific: %.8x", {battery.OEMSpecific()}));
      });
}

}  // namespace korvane
