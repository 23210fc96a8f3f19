/*
 * Checks how readings of power supplies turn into a PowerStatus. Two tests hand SupplyReading
 * lists built in memory to BuildPowerStatus, which pins the arithmetic without files; the last one
 * points LinuxPowerSource at a temporary folder with one subfolder per supply. A percent the
 * readings cannot give is expected as 255, a time as 0xFFFFFFFF.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fakes/test_support.h"
#include "platform/linux/power/power_linux.h"

namespace korvane {
namespace {

using testing::TempDir;
using testing::WriteFile;

SupplyReading Mains(std::optional<long long> online) {
  SupplyReading s;
  s.type = "Mains";
  s.online = online;
  return s;
}

// A negative capacity leaves the field unset, for a battery that reports no level; 0 is a real
// level and is kept.
SupplyReading Battery(const char* status, long long capacity) {
  SupplyReading s;
  s.type = "Battery";
  s.status = status;
  if (capacity >= 0) s.capacity = capacity;
  return s;
}

struct PowerCase {
  const char* name;
  std::vector<SupplyReading> supplies;
  PowerStatus expected;
};

TEST(BuildPowerStatusTest, BuildsTheStatusAsTheSystemWould) {
  SupplyReading draining = Battery("Discharging", 50);
  draining.energy_now = 20000000;  // 20 Wh
  // 20 Wh at 10 W lasts 2 h, the 7200 s expected below.
  draining.power_now = 10000000;   // 10 W
  SupplyReading by_charge = Battery("Discharging", 40);
  by_charge.charge_now = 1000000;    // 1 Ah
  // 1 Ah at 2 A, with the sign dropped, lasts half an hour: 1800 s.
  by_charge.current_now = -2000000;  // drivers may give the drain negative
  SupplyReading no_rate = Battery("Discharging", 70);
  SupplyReading empty_bay = Battery("Unknown", -1);
  // This makes the bay count as no battery (flag 128); the same readings without it give 255.
  empty_bay.present = 0;
  // The flag is a sum: 1 for high, 2 for low, 4 for critical, 8 for charging. So 80 percent on
  // charge is 8 + 1 = 9 and 20 percent is 8 + 2 = 10; 66 is still in the middle range, which adds
  // nothing.
  const PowerCase cases[] = {
      {"no supply at all", {}, {1, 128, 255, 0xFFFFFFFF}},
      {"mains only", {Mains(1)}, {1, 128, 255, 0xFFFFFFFF}},
      {"mains without online file", {Mains(std::nullopt)}, {255, 128, 255, 0xFFFFFFFF}},
      {"discharging by energy", {Mains(0), draining}, {0, 0, 50, 7200}},
      {"discharging by charge", {Mains(0), by_charge}, {0, 0, 40, 1800}},
      {"discharging without a rate", {Mains(0), no_rate}, {0, 1, 70, 0xFFFFFFFF}},
      {"charging and high", {Mains(1), Battery("Charging", 80)}, {1, 9, 80, 0xFFFFFFFF}},
      {"full", {Mains(1), Battery("Full", 100)}, {1, 1, 100, 0xFFFFFFFF}},
      {"low", {Mains(0), Battery("Discharging", 32)}, {0, 2, 32, 0xFFFFFFFF}},
      {"critical", {Mains(0), Battery("Discharging", 4)}, {0, 4, 4, 0xFFFFFFFF}},
      {"at the bounds", {Mains(0), Battery("Discharging", 66)}, {0, 0, 66, 0xFFFFFFFF}},
      {"low and charging", {Mains(1), Battery("Charging", 20)}, {1, 10, 20, 0xFFFFFFFF}},
      {"battery says nothing", {Mains(1), Battery("Unknown", -1)}, {1, 255, 255, 0xFFFFFFFF}},
      {"empty battery bay", {Mains(1), empty_bay}, {1, 128, 255, 0xFFFFFFFF}},
      {"no mains supply listed", {Battery("Discharging", 90)}, {255, 1, 90, 0xFFFFFFFF}},
  };
  for (const PowerCase& c : cases) {
    const PowerStatus s = BuildPowerStatus(c.supplies);
    EXPECT_EQ(s.ac_line_status, c.expected.ac_line_status) << c.name;
    EXPECT_EQ(s.battery_flag, c.expected.battery_flag) << c.name;
    EXPECT_EQ(s.battery_life_percent, c.expected.battery_life_percent) << c.name;
    EXPECT_EQ(s.battery_life_time, c.expected.battery_life_time) << c.name;
  }
}

// The percent comes from the summed energies, 30 of 40 Wh = 75; the mean of the two capacities
// would be 50.
TEST(BuildPowerStatusTest, TwoBatteriesCountTogether) {
  SupplyReading a = Battery("Discharging", 100);
  a.energy_now = 30000000;
  a.energy_full = 30000000;
  a.power_now = 6000000;
  SupplyReading b = Battery("Discharging", 0);
  b.energy_now = 0;
  b.energy_full = 10000000;
  b.power_now = 6000000;
  const PowerStatus s = BuildPowerStatus({Mains(0), a, b});
  EXPECT_EQ(s.battery_life_percent, 75);
  EXPECT_EQ(s.battery_life_time, 18000u);
  EXPECT_EQ(s.battery_flag, 1);
}

TEST(LinuxPowerSourceTest, ReadsTheSupplyFolders) {
  TempDir root;
  mkdir(root.File("AC").c_str(), 0755);
  WriteFile(root.File("AC/type"), "Mains\n");
  WriteFile(root.File("AC/online"), "0\n");
  mkdir(root.File("BAT0").c_str(), 0755);
  WriteFile(root.File("BAT0/type"), "Battery\n");
  WriteFile(root.File("BAT0/present"), "1\n");
  WriteFile(root.File("BAT0/status"), "Discharging\n");
  WriteFile(root.File("BAT0/capacity"), "25\n");
  WriteFile(root.File("BAT0/energy_now"), "12000000\n");
  // Not a number, so energy_now has no rate to go with it; 2 Ah at 1 A gives the 2 h expected
  // below.
  WriteFile(root.File("BAT0/power_now"), "garbage\n");
  WriteFile(root.File("BAT0/charge_now"), "2000000\n");
  WriteFile(root.File("BAT0/current_now"), "1000000\n");
  const PowerStatus s = LinuxPowerSource(root.path()).Status();
  EXPECT_EQ(s.ac_line_status, 0);
  EXPECT_EQ(s.battery_life_percent, 25);
  EXPECT_EQ(s.battery_flag, 2);
  EXPECT_EQ(s.battery_life_time, 7200u);  // the unreadable power falls back to charge and current

  // A root folder that does not exist gives the same line state and flag as an empty supply list.
  const PowerStatus none = LinuxPowerSource(root.File("missing")).Status();
  EXPECT_EQ(none.ac_line_status, 1);
  EXPECT_EQ(none.battery_flag, 128);
}

}  // namespace
}  // namespace korvane
