// Batteries from an injected power_supply tree: a worn battery in energy
// units, a second one in charge units, and what is not the machine's battery
// (mains, an empty bay, a mouse).

#include <gtest/gtest.h>

#include <map>

#include "platform/linux/power/batteries_linux.h"
#include "platform/linux/sysfs_tree.h"

namespace korvane {
namespace {

using testing::SysfsTree;

// Writes one supply as a folder with a file per attribute, each value ending in a newline as in
// sysfs. An attribute left out of the map is a file that does not exist.
void Supply(const SysfsTree& t, const std::string& name, const std::map<std::string, std::string>& files) {
  for (const auto& [file, value] : files)
    t.Write(std::string("ps/").append(name).append("/").append(file), value + "\n");
}

TEST(LinuxBatterySourceTest, ReadsTheMachinesBatteriesWithTheirWear) {
  SysfsTree t;
  Supply(t, "AC", {{"type", "Mains"}, {"online", "1"}});
  // The wear is in the figures: 42180000 of 57000000 is 74 % of the design capacity. The 50 in
  // capacity relates to the full charge instead, 21090000 of 42180000. The space before 1234 must
  // be trimmed from the serial number.
  Supply(t, "BAT0",
         {{"type", "Battery"},
          {"present", "1"},
          {"manufacturer", "SMP"},
          {"model_name", "5B10W13975"},
          {"serial_number", " 1234"},
          {"technology", "Li-poly"},
          {"energy_full_design", "57000000"},
          {"energy_full", "42180000"},
          {"energy_now", "21090000"},
          {"cycle_count", "812"},
          {"capacity", "50"},
          {"status", "Not charging"}});
  // No present file here, and the battery still counts; only an explicit 0, as in BAT2, marks an
  // empty bay.
  Supply(t, "BAT1",
         {{"type", "Battery"},
          {"charge_full_design", "4400000"},
          {"charge_full", "4100000"},
          {"status", "Discharging"},
          {"cycle_count", "0"}});
  Supply(t, "BAT2", {{"type", "Battery"}, {"present", "0"}});
  // Its type is Battery too, so only the scope Device tells it apart from the machine's own.
  Supply(t, "hidpp_battery_0", {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "90"}});
  const DeviceList<BatteryHealth> list = LinuxBatterySource(t.Path("ps")).Batteries();
  ASSERT_EQ(list.state, DeviceListState::kListed);
  // Fatal because both items are read by position below.
  ASSERT_EQ(list.items.size(), 2u);

  const BatteryHealth& worn = list.items[0];
  EXPECT_EQ(worn.name, "BAT0");
  EXPECT_EQ(worn.manufacturer, "SMP");
  EXPECT_EQ(worn.model, "5B10W13975");
  EXPECT_EQ(worn.serial, "1234");
  EXPECT_EQ(worn.technology, "Li-poly");
  EXPECT_EQ(worn.capacity_unit, CapacityUnit::kMicrowattHours);
  EXPECT_EQ(worn.design_capacity, 57000000u);
  EXPECT_EQ(worn.full_charge_capacity, 42180000u);
  EXPECT_EQ(worn.remaining_capacity, 21090000u);
  EXPECT_EQ(worn.cycle_count, 812u);
  EXPECT_EQ(worn.charge_percent, 50);
  EXPECT_EQ(worn.state, BatteryState::kNotCharging);
  EXPECT_EQ(worn.state_text, "Not charging");

  const BatteryHealth& by_charge = list.items[1];
  // The unit follows from which files exist, charge_* or energy_*, and the numbers are passed on
  // unscaled. Without charge_now the remaining capacity is absent, not zero.
  EXPECT_EQ(by_charge.capacity_unit, CapacityUnit::kMicroampHours);
  EXPECT_EQ(by_charge.design_capacity, 4400000u);
  EXPECT_FALSE(by_charge.remaining_capacity.has_value());
  EXPECT_FALSE(by_charge.manufacturer.has_value());
  EXPECT_EQ(by_charge.cycle_count, 0u);  // as the system says: many drivers give 0 for unknown
  EXPECT_EQ(by_charge.state, BatteryState::kDischarging);

  // A missing folder is reported as not available, which differs from a list without batteries.
  EXPECT_EQ(LinuxBatterySource(t.Path("none")).Batteries().state, DeviceListState::kNotAvailable);
}

}  // namespace
}  // namespace korvane
