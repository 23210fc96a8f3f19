/*
 * Writes each storage device's identity, geometry and health, then one remark for the whole list.
 * WriteStorageDevices hands each disk to WriteDevice, which ends with WriteHealth. While the list
 * is walked, a flag shared with the callback collects whether some disk's health needed more
 * rights. The remark depends on that flag, so it can be written only after the list is finished.
 */
#include <array>

#include "report/devices/device_lines.h"
#include "report/devices/device_sections.h"

namespace korvane {
namespace {

// In the order of HealthReading.
constexpr std::array<CodedWord, 7> kReadings = {{
    {"not_asked", "Not read for this kind of device"},
    {"read", "Read"},
    {"needs_rights", "Not read"},
    {"not_supported", "Not supported by the device"},
    {"asleep", "Not read: the disk is in standby"},
    {"no_answer", "Not read: the device did not answer in time"},
    {"failed", "Not read: the device answered with an error"},
}};

constexpr std::string_view kNeedsRightsRemark = "Reading the disks' health needs administrator rights.";

// An unknown transport becomes an absent value, so the line is given nothing to show instead of a
// word for "unknown".
std::optional<std::string> TransportName(StorageTransport transport) {
  if (transport == StorageTransport::kUnknown) return std::nullopt;
  return std::string(StorageTransportName(transport));
}

// The outcome of the reading comes first, since it explains why the values after it may be
// missing.
void WriteHealth(ReportBody& body, const StorageHealth& health) {
  const CodedWord& form = WordOf(kReadings, health.reading);
  body.Put("Health: ", Shown("health_reading", form.code, form.text));
  // Values a disk did not give are said once, by the line above, when its
  // health was not read at all.
  const uint8_t marks = health.reading == HealthReading::kRead ? kPlain : kModelOnly;
  // The marks are given once here and hold for the whole set of values, so a new health line
  // belongs to this object too.
  DeviceLines lines(body, marks);
  lines.Flag("passed", "SMART Overall Assessment Passed: ", health.passed);
  lines.Number("temperature_c", "Temperature (C): ", health.temperature_celsius, Unit::kCelsius);
  lines.Number("power_on_hours", "Power On Hours: ", health.power_on_hours);
  lines.Number("power_cycles", "Power Cycles: ", health.power_cycles);
  lines.Number("reallocated_sectors", "Reallocated Sectors: ", health.reallocated_sectors);
  lines.Number("pending_sectors", "Pending Sectors: ", health.pending_sectors);
  lines.Number("uncorrectable_sectors", "Uncorrectable Sectors: ", health.uncorrectable_sectors);
  // These values down to the data units come from the NVMe health log, while the sector counts
  // above are ATA SMART attributes; a disk usually fills only one of the two groups, and the other
  // stays absent.
  lines.Number("critical_warning", "Critical Warning: ", health.critical_warning);
  lines.Number("percentage_used_percent", "Percentage Used: ", health.percentage_used, Unit::kPercent);
  lines.Number("available_spare_percent", "Available Spare: ", health.available_spare, Unit::kPercent);
  lines.Number("available_spare_threshold_percent", "Available Spare Threshold: ", health.available_spare_threshold,
               Unit::kPercent);
  lines.Number("media_errors", "Media Errors: ", health.media_errors);
  lines.Number("unsafe_shutdowns", "Unsafe Shutdowns: ", health.unsafe_shutdowns);
  // The count is written as the device gives it, not multiplied: 2 units stand for 1,024,000
  // bytes.
  lines.Number("data_units_read", "Data Units Read (512000 bytes): ", health.data_units_read);
  lines.Number("data_units_written", "Data Units Written (512000 bytes): ", health.data_units_written);
}

void WriteDevice(ReportBody& body, const StorageDevice& disk) {
  DeviceLines lines(body);
  lines.Text("name", "Device: ", disk.name);
  lines.Text("vendor", "Vendor: ", disk.vendor);
  lines.Text("model", "Model: ", disk.model);
  // The serial number and the World Wide Name single out one physical disk, so both carry the
  // kIdentifying mark.
  lines.Text("serial", "Serial Number: ", disk.serial, kIdentifying);
  lines.Text("wwn", "World Wide Name: ", disk.wwn, kIdentifying);
  lines.Text("firmware", "Firmware Revision: ", disk.firmware);
  lines.Number("size_bytes", "Size (bytes): ", disk.size_bytes, Unit::kBytes);
  lines.Number("logical_sector_bytes", "Logical Sector Size (bytes): ", disk.logical_sector_bytes, Unit::kBytes);
  lines.Number("physical_sector_bytes", "Physical Sector Size (bytes): ", disk.physical_sector_bytes, Unit::kBytes);
  lines.Text("transport", "Transport: ", TransportName(disk.transport));
  lines.Flag("rotational", "Rotational: ", disk.rotational);
  lines.Flag("removable", "Removable: ", disk.removable);
  WriteHealth(body, disk.health);
}

}  // namespace

void WriteStorageDevices(ReportContext& ctx) {
  ReportBody body = ctx.Body();
  bool needs_rights = false;
  WriteDeviceList(body, ctx.platform.storage_devices->StorageDevices(), "devices",
                  [&body, &needs_rights](const StorageDevice& disk) {
                    WriteDevice(body, disk);
                    // Once set, the flag stays set: readings of kRead, kNeedsRights, kRead leave
                    // it true.
                    needs_rights = needs_rights || disk.health.reading == HealthReading::kNeedsRights;
                  });
  // One remark for every disk whose health the user may not read.
  if (needs_rights) {
    body.Blank();
    body.Put("Remark: ", Field{"remark", kNeedsRightsRemark});
  } else {
    // The field is put in this case too, without a value and marked kModelOnly, so both branches
    // hand over the same name.
    body.Put("Remark: ", Field{"remark", FieldValue(), Unit::kNone, kModelOnly});
  }
}

}  // namespace korvane
