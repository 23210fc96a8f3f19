// The Prometheus metrics: identity labels from a real table, label values
// that firmware makes hostile, the health gauges of the device sources, and
// the text format's own rules.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "report/hardware/golden_support.h"
#include "report/hardware/structure_bytes.h"
#include "report/render/prometheus_metrics.h"

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::RecordingNotifier;
using testing::SmbiosTableBuilder;
using testing::StructureBytes;

std::string Metrics(const FakePlatform& fake, bool redact = false) {
  RecordingNotifier notifier;
  return RenderPrometheusMetrics(fake.platform, notifier, PrometheusOptions{redact});
}

// The sample lines (no comments), each as written.
std::vector<std::string> SampleLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

bool HasLine(const std::string& text, const std::string& line) {
  const auto lines = SampleLines(text);
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// What the text format asks of every exposition, as promtool reads it: each
// family's HELP and TYPE once, before its samples, its samples together;
// names and label names in the allowed alphabet; label values with nothing
// unescaped that would end them.
void ExpectWellFormed(const std::string& text) {
  static const std::regex kHelp(R"(# HELP ([a-zA-Z_:][a-zA-Z0-9_:]*) .+)");
  static const std::regex kType(R"(# TYPE ([a-zA-Z_:][a-zA-Z0-9_:]*) gauge)");
  static const std::regex kSample(
      R"(([a-zA-Z_:][a-zA-Z0-9_:]*)(\{([a-zA-Z_][a-zA-Z0-9_]*="([^"\\\n]|\\[\\"n])*",?)*\})? (-?[0-9.e+-]+))");
  std::set<std::string> finished;
  std::string current;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    if (std::regex_match(line, match, kHelp)) {
      const std::string name = match[1];
      EXPECT_FALSE(finished.count(name)) << "family written twice: " << name;
      if (!current.empty()) finished.insert(current);
      current = name;
      ASSERT_TRUE(std::getline(in, line));
      EXPECT_TRUE(std::regex_match(line, kType)) << line;
      EXPECT_NE(line.find(" " + name + " "), std::string::npos) << line;
      continue;
    }
    ASSERT_TRUE(std::regex_match(line, match, kSample)) << "not a sample line: " << line;
    EXPECT_EQ(match[1], current) << line;
  }
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
}

TEST(PrometheusMetrics, IdentityLabelsComeFromTheTableAndTheSystem) {
  FakePlatform fake;
  fake.smbios->LoadDump(testing::SmbiosFixturePath("asus-ux305la"));
  fake.identity->os_names.pretty_name = "Debian GNU/Linux 12 (bookworm)";
  fake.identity->os_names.kernel_release = "6.1.0-18-amd64";
  fake.memory->status.physical_total = 8'250'000'000;
  const std::string text = Metrics(fake);
  ExpectWellFormed(text);
  // The values dmidecode shows for the same table; the UUID in its canonical
  // byte order (SMBIOS 2.8 stores the first three fields little-endian).
  EXPECT_TRUE(HasLine(text, R"(korvane_info{maker="ASUSTeK COMPUTER INC.",model="UX305LA",serial="FCN0CJ03468352B",)"
                            R"(uuid="850f3e82-9f38-694a-8840-2f8b0cf5d3d0",bios_version="UX305LA.206",)"
                            R"x(os="Debian GNU/Linux 12 (bookworm)",kernel="6.1.0-18-amd64"} 1)x"))
      << text;
  EXPECT_TRUE(HasLine(text, "korvane_smbios_table_available 1"));
  EXPECT_TRUE(HasLine(text, "korvane_memory_installed_bytes 8589934592")) << text;  // two 4 GB modules
  EXPECT_TRUE(HasLine(text, "korvane_memory_visible_bytes 8250000000"));
  EXPECT_NE(text.find("# TYPE korvane_report_duration_seconds gauge\nkorvane_report_duration_seconds "),
            std::string::npos);
}

TEST(PrometheusMetrics, RedactingReplacesSerialNumbersAndTheUuid) {
  FakePlatform fake;
  fake.smbios->LoadDump(testing::SmbiosFixturePath("asus-ux305la"));
  StorageDevice disk;
  disk.name = "sda";
  disk.serial = "WD-SECRET-123";
  fake.storage_devices->list = {DeviceListState::kListed, {disk}};
  const std::string text = Metrics(fake, true);
  ExpectWellFormed(text);
  EXPECT_NE(text.find(R"(serial="[redacted]",uuid="[redacted]")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"(korvane_disk_info{disk="sda",model="",serial="[redacted]")"), std::string::npos) << text;
  for (const char* secret : {"FCN0CJ03468352B", "850f3e82", "WD-SECRET-123"}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
}

// A table whose system strings are what a hostile or careless firmware
// writes: quotes, backslashes, line ends, formulas, bytes that are not UTF-8.
TEST(PrometheusMetrics, HostileFirmwareTextIsEscapedInLabelValues) {
  struct Case {
    std::string maker;
    std::string serial;
    std::string maker_label;
    std::string serial_label;
  };
  const std::vector<Case> cases = {
      {R"(Evil "Corp")", "To Be Filled By O.E.M.", R"(Evil \"Corp\")", ""},
      {R"(C:\bios\)", "  Default string ", R"(C:\\bios\\)", ""},
      {"two\nlines", "SN\r1", R"(two\nlines)", "SN\r1"},
      {"=HYPERLINK(\"http://x\")", "0", R"(=HYPERLINK(\"http://x\"))", ""},
      {"Caf\xE9", "\xFF\xFE", "Caf\xC3\xA9", "\xC3\xBF\xC3\xBE"},
      {"} 1\nkorvane_info{maker=\"x\"", "real-serial", R"(} 1\nkorvane_info{maker=\"x\")", "real-serial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maker_label);
    FakePlatform fake;
    fake.identity->os_names = {};
    SmbiosTableBuilder table(2, 4);
    table.Add(1, 0x0001, StructureBytes(0x1B).Byte(0x04, 1).Byte(0x05, 2).Byte(0x07, 3),
              {c.maker, "Model\\\"", c.serial});
    table.EndOfTable();
    fake.smbios->table = table.Table();
    const std::string text = Metrics(fake);
    ExpectWellFormed(text);
    // Before 2.6 the UUID bytes read as stored; all zero means not set.
    EXPECT_TRUE(HasLine(text, "korvane_info{maker=\"" + c.maker_label + R"(",model="Model\\\"",serial=")" +
                                  c.serial_label + R"(",uuid="",bios_version="",os="",kernel=""} 1)"))
        << text;
  }
}

TEST(PrometheusMetrics, UuidByteOrderFollowsTheTableVersion) {
  const struct {
    uint8_t minor;
    const char* uuid;
  } cases[] = {{5, "00112233-4455-6677-8899-aabbccddeeff"}, {6, "33221100-5544-7766-8899-aabbccddeeff"}};
  for (const auto& c : cases) {
    FakePlatform fake;
    SmbiosTableBuilder table(2, c.minor);
    StructureBytes sys(0x1B);
    for (uint8_t i = 0; i < 16; ++i) sys.Byte(0x08 + i, static_cast<uint8_t>(i * 0x11));
    table.Add(1, 0x0001, sys).EndOfTable();
    fake.smbios->table = table.Table();
    EXPECT_NE(Metrics(fake).find(std::string("uuid=\"") + c.uuid + "\""), std::string::npos) << c.uuid;
  }
}

TEST(PrometheusMetrics, DiskBatteryAndSensorGauges) {
  FakePlatform fake;
  StorageDevice nvme;
  nvme.name = "nvme0n1";
  nvme.model = "Samsung SSD 980 PRO 1TB";
  nvme.transport = StorageTransport::kNvme;
  nvme.size_bytes = 1'000'204'886'016;
  nvme.health.reading = HealthReading::kRead;
  nvme.health.passed = true;
  nvme.health.power_on_hours = 1234;
  nvme.health.percentage_used = 7;
  nvme.health.temperature_celsius = 41;
  StorageDevice sata;
  sata.name = "sda";
  sata.transport = StorageTransport::kSata;
  sata.health.reading = HealthReading::kRead;
  sata.health.passed = false;
  sata.health.reallocated_sectors = 12;
  sata.health.pending_sectors = 3;
  StorageDevice asleep;
  asleep.name = "sdb";
  asleep.health.reading = HealthReading::kAsleep;
  asleep.health.passed = true;  // stale: a disk not asked gives no verdict
  fake.storage_devices->list = {DeviceListState::kListed, {nvme, sata, asleep}};
  BatteryHealth battery;
  battery.name = "BAT0";
  battery.capacity_unit = CapacityUnit::kMicrowattHours;
  battery.design_capacity = 50'000'000;
  battery.full_charge_capacity = 40'000'000;
  battery.cycle_count = 321;
  BatteryHealth no_design;
  no_design.name = "BAT1";
  no_design.design_capacity = 0;
  no_design.full_charge_capacity = 10;
  fake.batteries->list = {DeviceListState::kListed, {battery, no_design}};
  SensorReading cpu{"coretemp", "coretemp.0", "temp1", "Package id 0", SensorKind::kTemperature, 54.5, 100, 105};
  SensorReading fan{"nct6775", std::nullopt, "fan1", std::nullopt, SensorKind::kFan, 1200, {}, {}};
  SensorReading unread{"acpitz", std::nullopt, "temp1", std::nullopt, SensorKind::kTemperature, {}, {}, {}};
  fake.sensors->list = {DeviceListState::kListed, {cpu, fan, unread}};
  const std::string text = Metrics(fake);
  ExpectWellFormed(text);
  for (
      const char* line : {
          R"(korvane_disk_info{disk="nvme0n1",model="Samsung SSD 980 PRO 1TB",serial="",transport="NVMe"} 1)",
          R"(korvane_disk_size_bytes{disk="nvme0n1"} 1000204886016)",
          R"(korvane_disk_health_read{disk="nvme0n1"} 1)",
          R"(korvane_disk_health_read{disk="sdb"} 0)",
          R"(korvane_disk_smart_ok{disk="nvme0n1"} 1)",
          R"(korvane_disk_smart_ok{disk="sda"} 0)",
          R"(korvane_disk_power_on_seconds{disk="nvme0n1"} 4442400)",
          R"(korvane_disk_endurance_used_ratio{disk="nvme0n1"} 0.07)",
          R"(korvane_disk_reallocated_sectors{disk="sda"} 12)",
          R"(korvane_disk_pending_sectors{disk="sda"} 3)",
          R"(korvane_disk_temperature_celsius{disk="nvme0n1"} 41)",
          R"(korvane_battery_wear_ratio{battery="BAT0"} 0.2)",
          R"(korvane_battery_charge_cycles{battery="BAT0"} 321)",
          R"(korvane_sensor_temperature_celsius{chip="coretemp",device="coretemp.0",sensor="temp1",label="Package id 0"} 54.5)",
      }) {
    EXPECT_TRUE(HasLine(text, line)) << line << "\n" << text;
  }
  for (const char* absent : {R"(korvane_disk_smart_ok{disk="sdb"})", R"(battery="BAT1")", "nct6775", "acpitz"}) {
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  }
}

TEST(PrometheusMetrics, MachineWithoutTableOrDevicesStillSaysWhatItIs) {
  FakePlatform fake;  // no SMBIOS table, every device list not available
  fake.identity->os_names = {};
  RecordingNotifier notifier;
  const std::string text = RenderPrometheusMetrics(fake.platform, notifier);
  ExpectWellFormed(text);
  EXPECT_TRUE(HasLine(text, R"(korvane_info{maker="",model="",serial="",uuid="",bios_version="",os="",kernel=""} 1)"));
  EXPECT_TRUE(HasLine(text, "korvane_smbios_table_available 0"));
  EXPECT_EQ(text.find("korvane_disk_"), std::string::npos);
  EXPECT_EQ(text.find("korvane_memory_installed_bytes"), std::string::npos);
}

TEST(PrometheusMetrics, CommandWritesTheMetricsToStandardOutputOrAFile) {
  FakePlatform fake;
  fake.smbios->LoadDump(testing::SmbiosFixturePath("asus-ux305la"));
  const auto printed = testing::RunCommand({"--format", "prometheus", "--redact"}, fake.platform);
  ASSERT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(printed.out.rfind("# HELP korvane_info ", 0), 0U) << printed.out;
  EXPECT_NE(printed.out.find(R"(serial="[redacted]")"), std::string::npos);

  testing::TempDir dir;
  const std::string path = dir.File("korvane.prom");
  const auto written = testing::RunCommand({"--format=prometheus", "-o", path}, fake.platform);
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, path + "\n");
  EXPECT_NE(testing::ReadFile(path).find("serial=\"FCN0CJ03468352B\""), std::string::npos);

  for (const std::vector<std::string>& refused : {std::vector<std::string>{"--format", "prometheus", "--html"},
                                                  {"--format", "prometheus", "--sections", "bios"},
                                                  {"--format", "yaml"}}) {
    const auto result = testing::RunCommand(refused, fake.platform);
    EXPECT_EQ(result.status, 1) << refused.back();
  }
}

}  // namespace
}  // namespace korvane
