// hwmon chips from an injected tree: temperatures with labels and limits, a
// negative temperature, a fan, a voltage, a current, a power meter that gives
// only its average, and the chips in numeric order.

#include <gtest/gtest.h>

#include "platform/linux/sensors/sensors_linux.h"
#include "platform/linux/sysfs_tree.h"

namespace korvane {
namespace {

using testing::SysfsTree;

// The raw files hold thousandths of a degree, volt or ampere and millionths of a watt, while a
// fan's speed is taken as it is: 45000 becomes 45.0, 1056 becomes 1.056, 12500000 becomes 12.5 and
// 1250 stays 1250.
TEST(LinuxSensorSourceTest, ReadsEveryInputInItsUnit) {
  SysfsTree t;
  const std::string coretemp = "sys/devices/platform/coretemp.0/hwmon/hwmon10";
  t.Write(coretemp + "/name", "coretemp\n");
  t.Write(coretemp + "/temp1_input", "45000\n");
  t.Write(coretemp + "/temp1_label", "Package id 0\n");
  t.Write(coretemp + "/temp1_max", "80000\n");
  t.Write(coretemp + "/temp1_crit", "100000\n");
  t.Write(coretemp + "/temp2_input", "-5500\n");
  // An alarm file is neither a limit nor an input: temp2 must come out with no crit value, and the
  // list must not grow by an entry.
  t.Write(coretemp + "/temp2_crit_alarm", "0\n");
  // The last part of this link's target becomes chip_device. The second chip has no such link, so
  // its chip_device stays empty.
  t.Link(coretemp + "/device", "sys/devices/platform/coretemp.0");
  t.Link("sys/class/hwmon/hwmon10", coretemp);

  // Sorted as text, hwmon10 would come before hwmon2; this chip must be listed first.
  const std::string board = "sys/devices/platform/nct6775.656/hwmon/hwmon2";
  t.Write(board + "/name", "nct6798\n");
  t.Write(board + "/fan2_input", "1250\n");
  t.Write(board + "/fan2_label", "CPU fan\n");
  t.Write(board + "/in0_input", "1056\n");
  t.Write(board + "/curr1_input", "2500\n");
  t.Write(board + "/power1_average", "12500000\n");
  // A limit that cannot be parsed is left empty, and the reading itself is kept.
  t.Write(board + "/power1_max", "garbage\n");
  t.Link("sys/class/hwmon/hwmon2", board);

  const DeviceList<SensorReading> list = LinuxSensorSource(t.Path("sys/class/hwmon")).Sensors();
  ASSERT_EQ(list.state, DeviceListState::kListed);
  // Must stop the test on a mismatch, since the loop below uses the list's index on expected,
  // which has six rows.
  ASSERT_EQ(list.items.size(), 6u);
  const struct {
    const char* chip;
    const char* input;
    SensorKind kind;
    std::optional<double> value;
    std::optional<std::string> label;
    std::optional<double> max, crit;
  } expected[] = {
      {"nct6798", "fan2", SensorKind::kFan, 1250.0, "CPU fan", {}, {}},
      {"nct6798", "in0", SensorKind::kVoltage, 1.056, {}, {}, {}},
      {"nct6798", "curr1", SensorKind::kCurrent, 2.5, {}, {}, {}},
      {"nct6798", "power1", SensorKind::kPower, 12.5, {}, {}, {}},
      {"coretemp", "temp1", SensorKind::kTemperature, 45.0, "Package id 0", 80.0, 100.0},
      {"coretemp", "temp2", SensorKind::kTemperature, -5.5, {}, {}, {}},
  };
  for (size_t i = 0; i < list.items.size(); ++i) {
    const SensorReading& r = list.items[i];
    SCOPED_TRACE(r.input);
    EXPECT_EQ(r.chip, expected[i].chip);
    EXPECT_EQ(r.input, expected[i].input);
    EXPECT_EQ(r.kind, expected[i].kind);
    EXPECT_EQ(r.value, expected[i].value);
    EXPECT_EQ(r.label, expected[i].label);
    EXPECT_EQ(r.max, expected[i].max);
    EXPECT_EQ(r.crit, expected[i].crit);
  }
  EXPECT_EQ(list.items[4].chip_device, "coretemp.0");
  EXPECT_FALSE(list.items[0].chip_device.has_value());
  EXPECT_EQ(SensorUnit(SensorKind::kTemperature), "°C");
  EXPECT_EQ(SensorUnit(SensorKind::kPower), "W");

  // A missing class folder is reported as not available, which callers can tell from a listed but
  // empty result.
  EXPECT_EQ(LinuxSensorSource(t.Path("none")).Sensors().state, DeviceListState::kNotAvailable);
}

}  // namespace
}  // namespace korvane
