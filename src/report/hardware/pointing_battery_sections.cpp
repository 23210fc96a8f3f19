#include "report/hardware/hardware_sections.h"
#include "report/hardware/section_lines.h"

#include <cstdint>
#include <optional>
#include <string>

#include "report/format/bios_date.h"
#include "report/format/civil_date.h"
#include "report/format/local_time.h"

namespace korvane {

void GetPointingDeviceInfo(ReportContext& ctx) {
  WriteEachRecord(ctx, &TSmbiosReader::BuiltInPointingDeviceInformation, "devices",
                  "No Built-in Pointing Device Info was found",
                  [](ReportBody& out, const TSmbiosReader&, const TBuiltInPointingDeviceInformation& device) {
                    out.Coded({"type", "type_code"}, "Type: ", device.TypeCoded());
                    out.Coded({"interface", "interface_code"}, "Interface: ", device.InterfaceCoded());
                    out.Number("buttons", "Number of Buttons: %d", device.NumberOfButtons());
                  });
}

// A packed SBDS date that forms no calendar date (0000h: the battery keeps no
// SBDS data) leaves the text after the label empty, like the battery's other
// SBDS fields when they are not filled in. The document gives both dates in
// ISO 8601, null when they read as no date; the text prints them as before.
void GetBatteryInfo(ReportContext& ctx) {
  const int64_t current_year = LocalYear(ctx.Now());
  WriteEachRecord(
      ctx, &TSmbiosReader::BatteryInformation, "batteries", "No Battery Info was found",
      [current_year](ReportBody& out, const TSmbiosReader&, const TBatteryInformation& battery) {
        out.Firmware("location", "Location: ", battery.GetLocationStr());
        out.VendorText("manufacturer", "Manufacturer: ", battery.GetManufacturerStr());
        const std::string_view stored_date = battery.GetManufacturerDateStr();
        out.Put("Manufacturer Date: ", Field{kUnnamed, Bytes{stored_date}, Unit::kNone, kTextOnly});
        const std::optional<CivilDate> made = ReadFirmwareDate(stored_date, current_year);
        const std::string made_iso = made ? IsoDate(*made) : std::string();
        out.Model("manufacturer_date", made ? FieldValue(made_iso) : FieldValue());
        out.Model("manufacturer_date_raw", Bytes{stored_date});
        out.VendorText("serial_number", "Serial Number: ", battery.GetSerialNumberStr(), kIdentifying);
        out.VendorText("device_name", "Device Name: ", battery.GetDeviceNameStr());
        out.Coded({"device_chemistry", "device_chemistry_code"}, "Device Chemistry: ", battery.DeviceChemistryCoded());
        out.Number("design_capacity_mwh", "Design Capacity: %d mWatt/hours", battery.DesignCapacity(),
                   Unit::kMilliwattHours);
        out.Number("design_voltage_mv", "Design Voltage: %d mVolts", battery.DesignVoltage(), Unit::kMillivolts);
        out.Firmware("sbds_version_number", "SBDS Version Number: ", battery.GetSBDSVersionNumberStr());
        out.Number("maximum_error_in_battery_data_percent", "Maximum Error in Battery Data: %d%%",
                   battery.MaximumError(), Unit::kPercent);
        // The report has always labelled the SBDS serial number like the
        // version. Its text is formed here, so that a redacted value can
        // take its place.
        const std::string serial = Format("%.4x", {battery.SBDSSerialNumber()}).encoded();
        out.Put("SBDS Version Number: %s",
                Field{"sbds_serial_number", battery.SBDSSerialNumber(), Unit::kNone, kIdentifying, serial});
        const auto date = battery.GetSBDSManufacturerDate();
        const std::string date_text = date ? FormatSbdsDate(*date) : std::string();
        const std::string date_iso =
            date ? IsoDate({static_cast<int>(date->year()), static_cast<unsigned>(date->month()),
                            static_cast<unsigned>(date->day())})
                 : std::string();
        out.Put("SBDS Manufacture Date: ",
                Shown("sbds_manufacture_date", date ? FieldValue(date_iso) : FieldValue(), date_text));
        out.Firmware("sbds_device_chemistry", "SBDS Device Chemistry: ", battery.GetSBDSDeviceChemistryStr());
        out.Number("oem_specific", "OEM Specific: %.8x", battery.OEMSpecific());
      });
}

}  // namespace korvane
