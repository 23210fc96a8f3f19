/*
 * Lists the system's batteries with their health values from the power supply folder in sysfs.
 * Batteries walks the folder's entries, filters out what is not a battery of the machine itself,
 * and fills one record for each that remains, with ReadCapacities choosing the unit. Nothing is
 * kept between calls, so each call reads the files afresh.
 */
#include "platform/linux/power/batteries_linux.h"

#include <algorithm>
#include <filesystem>

#include "platform/linux/support/files_linux.h"
#include "platform/linux/support/sysfs_values_linux.h"
#include "platform/linux/support/word_table_linux.h"

namespace korvane {
namespace {

// A status word outside this table becomes kUnknown, while state_text still carries the word as
// read.
constexpr WordValue<BatteryState> kStateWords[] = {
    {"Charging", BatteryState::kCharging},
    {"Discharging", BatteryState::kDischarging},
    {"Not charging", BatteryState::kNotCharging},
    {"Full", BatteryState::kFull},
};

// The capacities in energy when the battery gives its design energy, else in
// charge: one unit for all three.
void ReadCapacities(const std::string& folder, BatteryHealth& battery) {
  // The order is the preference: energy is tried before charge.
  const struct {
    const char* prefix;
    CapacityUnit unit;
  } kUnits[] = {{"energy", CapacityUnit::kMicrowattHours}, {"charge", CapacityUnit::kMicroampHours}};
  for (const auto& u : kUnits) {
    const std::string base = folder + "/" + u.prefix;
    auto design = ReadSysfsUnsigned(base + "_full_design");
    auto full = ReadSysfsUnsigned(base + "_full");
    auto now = ReadSysfsUnsigned(base + "_now");
    // Either full value settles the unit; a "_now" value alone does not, and the search goes on to
    // charge.
    if (!design && !full) continue;
    battery.capacity_unit = u.unit;
    battery.design_capacity = design;
    battery.full_charge_capacity = full;
    battery.remaining_capacity = now;
    // Leaving here keeps the charge pass from overwriting the energy values.
    return;
  }
}

}  // namespace

DeviceList<BatteryHealth> LinuxBatterySource::Batteries() const {
  DeviceList<BatteryHealth> list;
  std::error_code ec;
  // The list returned here keeps its default state, so a missing folder can be told from one
  // without batteries, which gives kListed and no items.
  if (!std::filesystem::is_directory(supply_class_, ec)) return list;  // not available
  list.state = DeviceListState::kListed;
  std::vector<std::string> names = DirectoryNames(supply_class_);
  // Sorted as text, so BAT10 comes before BAT2.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string folder = supply_class_ + "/" + name;
    if (ReadSysfsText(folder + "/type") != "Battery") continue;
    // Only a clear 0 skips the entry; a battery without a "present" file is kept.
    if (ReadSysfsUnsigned(folder + "/present") == 0U) continue;  // an empty bay
    if (ReadSysfsText(folder + "/scope") == "Device") continue;  // a peripheral's own battery
    BatteryHealth battery;
    battery.name = name;
    battery.manufacturer = ReadSysfsText(folder + "/manufacturer");
    battery.model = ReadSysfsText(folder + "/model_name");
    battery.serial = ReadSysfsText(folder + "/serial_number");
    battery.technology = ReadSysfsText(folder + "/technology");
    ReadCapacities(folder, battery);
    // The range is checked before narrowing: 4294967296 would otherwise be stored as 0.
    if (const auto cycles = ReadSysfsUnsigned(folder + "/cycle_count"); cycles && *cycles <= UINT32_MAX) {
      battery.cycle_count = static_cast<uint32_t>(*cycles);
    }
    // A value above 100 is left unset, not cut down to 100.
    if (const auto percent = ReadSysfsUnsigned(folder + "/capacity"); percent && *percent <= 100) {
      battery.charge_percent = static_cast<uint8_t>(*percent);
    }
    battery.state_text = ReadSysfsText(folder + "/status");
    battery.state = ValueOfWord(kStateWords, battery.state_text, BatteryState::kUnknown);
    list.items.push_back(std::move(battery));
  }
  return list;
}

}  // namespace korvane
