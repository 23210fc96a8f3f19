// The extra device sections written from fake sources: every record of a
// kind has the same members, unknown values are null, codes stand beside
// their names, a source that is not there is said once, and the default
// report does not hold them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "report/devices/device_machine.h"
#include "report/devices/device_sections.h"
#include "report/export_report.h"
#include "report/section_selection.h"
#include "report/section_table.h"

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::RecordingNotifier;
using testing::ScopedReportEnvironment;

// One key per extra section, seven in all, in the comma-separated form SelectSections takes.
// Render uses this list unless a test passes its own, and SourcesNotThereAreSaidOncePerSection
// counts on the seven: six unavailable sources plus the sensors.
constexpr const char* kExtraKeys = "storage_devices,graphics,monitors,pci_devices,usb_devices,sensors,battery_health";

// Runs the real export into a string, so the tests see what a user would get. An empty sections
// list is passed on as it is and gives the default report, without the extra sections;
// AllSections() gives every one.
std::string Render(const Platform& platform, ReportFormat format, bool redact = false,
                   std::vector<size_t> sections = SelectSections(kExtraKeys)) {
  RecordingNotifier notifier;
  ExportOptions options;
  // A fixed moment keeps the output the same from run to run, whatever the machine's clock says.
  options.clock = [] { return std::time_t{1781523045}; };
  options.format = format;
  options.redact = redact;
  options.sections = std::move(sections);
  return ExportToText(platform, notifier, options);
}

// A document that is not valid JSON makes parse throw, which fails the calling test before any of
// its expectations run.
nlohmann::json Document(const Platform& platform, bool redact = false) {
  return nlohmann::json::parse(Render(platform, ReportFormat::kJson, redact));
}

// Only the names are kept, in a set, so the order of members and their values play no part. A
// member whose value is null still counts as present, which is what lets records with unknown
// values match complete ones.
std::set<std::string> Members(const nlohmann::json& object) {
  std::set<std::string> names;
  for (const auto& [name, value] : object.items()) names.insert(name);
  return names;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(DeviceSectionsTest, RecordsOfOneKindHaveOneSetOfMembers) {
  ScopedReportEnvironment env;
  FakePlatform fake;
  testing::AddDevices(fake);
  const nlohmann::json doc = Document(fake.platform);
  // The count is compared twice below, with the section's own "count" member and with the length
  // of its list, so both must change together when AddDevices gains or loses a device.
  const struct {
    const char* section;
    const char* list;
    size_t count;
  } kLists[] = {{"storage_devices", "devices", 3}, {"graphics", "adapters", 2},   {"monitors", "monitors", 3},
                {"pci_devices", "devices", 2},     {"usb_devices", "devices", 2}, {"sensors", "sensors", 4},
                {"battery_health", "batteries", 1}};
  for (const auto& l : kLists) {
    SCOPED_TRACE(l.section);
    const nlohmann::json& section = doc.at(l.section);
    EXPECT_EQ(section.at("state"), "listed");
    EXPECT_EQ(section.at("count"), l.count);
    const nlohmann::json& records = section.at(l.list);
    // This must stop the test on a mismatch, because the next line reads records[0]. Each expected
    // count is at least 1, so a passing check means there is a first record to compare the others
    // with.
    ASSERT_EQ(records.size(), l.count);
    for (const nlohmann::json& record : records) EXPECT_EQ(Members(record), Members(records[0]));
  }
  // The interfaces of USB devices are records too.
  const nlohmann::json& keyboard = doc["usb_devices"]["devices"][1];
  // The second USB device is used because it has two interfaces to compare. ValuesCodesAndNulls
  // expects its second interface to have no class name, so this pair also covers a null beside a
  // known value.
  EXPECT_EQ(Members(keyboard["interfaces"][0]), Members(keyboard["interfaces"][1]));
}

// Records are picked by position, so the order in which AddDevices lists its devices is part of
// what this test relies on. Each group pairs a value that is known with one that is null, to show
// that a missing value is neither left out nor written as zero.
TEST(DeviceSectionsTest, ValuesCodesAndNulls) {
  ScopedReportEnvironment env;
  FakePlatform fake;
  testing::AddDevices(fake);
  const nlohmann::json doc = Document(fake.platform);
  const nlohmann::json& nvme = doc["storage_devices"]["devices"][0];
  EXPECT_EQ(nvme["transport"], "NVMe");
  EXPECT_EQ(nvme["health_reading"], "read");
  EXPECT_EQ(nvme["percentage_used_percent"], 7);
  EXPECT_EQ(nvme["data_units_written"], 27182818);
  EXPECT_TRUE(nvme["reallocated_sectors"].is_null());  // an ATA value an NVMe disk does not have
  const nlohmann::json& sata = doc["storage_devices"]["devices"][1];
  // A disk whose health was refused keeps its record: the reason is in health_reading, the values
  // are null, and the remedy stands once in the section's remark, not in each disk.
  EXPECT_EQ(sata["health_reading"], "needs_rights");
  EXPECT_TRUE(sata["power_on_hours"].is_null());
  EXPECT_TRUE(sata["firmware"].is_null());
  EXPECT_EQ(doc["storage_devices"]["remark"], "Reading the disks' health needs administrator rights.");

  const nlohmann::json& dgpu = doc["graphics"]["adapters"][1];
  // JSON holds identifiers as plain numbers, so 0x1002 is compared as 4098. The text report writes
  // such codes in hexadecimal instead, as in "(8086)" and "(030000)".
  EXPECT_EQ(dgpu["vendor_id"], 0x1002);
  EXPECT_EQ(dgpu["vendor"], "Advanced Micro Devices, Inc. [AMD/ATI]");
  EXPECT_EQ(dgpu["class_code"], 0x030000);
  // This size is above 4294967295, so it also shows that the value is not cut to 32 bits on its
  // way into the document.
  EXPECT_EQ(dgpu["video_memory_bytes"], 17163091968u);
  EXPECT_TRUE(doc["graphics"]["adapters"][0]["video_memory_bytes"].is_null());
  const nlohmann::json& bridge = doc["pci_devices"]["devices"][1];
  // An unknown vendor name does not take the numeric device_id with it: name and code are filled
  // separately.
  EXPECT_TRUE(bridge["vendor"].is_null());
  EXPECT_EQ(bridge["device_id"], 0xa33c);
  EXPECT_TRUE(bridge["class_code"].is_null());

  // The monitors: what edid-decode prints for these EDIDs.
  const nlohmann::json& lg = doc["monitors"]["monitors"][0];
  EXPECT_EQ(lg["edid_status"], "decoded");
  EXPECT_EQ(lg["maker_pnp_id"], "GSM");
  EXPECT_EQ(lg["product_code"], 30550);
  EXPECT_EQ(lg["name"], "LG HDR WQHD");
  EXPECT_EQ(lg["serial_number"], 656904);
  EXPECT_EQ(lg["serial_text"], "007NTLEKA904");
  EXPECT_EQ(lg["week"], 7);
  EXPECT_EQ(lg["year"], 2020);
  EXPECT_EQ(lg["width_cm"], 82);
  EXPECT_EQ(lg["preferred_width"], 3440);
  EXPECT_EQ(lg["preferred_height"], 1440);
  // The refresh rate is a fraction, so it is compared within 0.01 Hz. The text test sees the same
  // rate rounded to two decimals, "99.98 Hz".
  EXPECT_NEAR(lg["preferred_refresh_hz"].get<double>(), 99.98, 0.01);
  EXPECT_EQ(lg["hdr_static_metadata"], true);
  EXPECT_EQ(lg["input"], "Digital");
  const nlohmann::json& philips = doc["monitors"]["monitors"][1];
  EXPECT_EQ(philips["product_code"], 49551);
  EXPECT_EQ(philips["preferred_width"], 3840);
  EXPECT_EQ(philips["hdr_static_metadata"], false);
  const nlohmann::json& empty = doc["monitors"]["monitors"][2];
  // An output without a monitor is still listed, with its connection status; only what would come
  // from the EDID is null.
  EXPECT_EQ(empty["edid_status"], "none");
  EXPECT_EQ(empty["status"], "disconnected");
  EXPECT_TRUE(empty["maker_pnp_id"].is_null());
  EXPECT_TRUE(empty["preferred_width"].is_null());

  const nlohmann::json& kbd = doc["usb_devices"]["devices"][1];
  EXPECT_EQ(kbd["vendor_id"], 0x046d);
  // 1.5 has an exact binary form, so plain equality is enough here.
  EXPECT_EQ(kbd["speed_mbps"], 1.5);
  EXPECT_EQ(kbd["interfaces"][0]["class_code"], 3);
  EXPECT_TRUE(kbd["interfaces"][1]["class"].is_null());
  const nlohmann::json& fan = doc["sensors"]["sensors"][2];
  EXPECT_EQ(fan["kind"], "fan");
  EXPECT_EQ(fan["unit"], "RPM");
  EXPECT_TRUE(fan["label"].is_null());
  EXPECT_TRUE(fan["crit"].is_null());

  const nlohmann::json& battery = doc["battery_health"]["batteries"][0];
  EXPECT_EQ(battery["capacity_unit"], "uwh");
  EXPECT_DOUBLE_EQ(battery["wear_percent"].get<double>(), 21.0);
  EXPECT_EQ(battery["cycle_count"], 412);
  EXPECT_EQ(battery["charge_state"], "discharging");
}

// The expected pieces include their CR LF ends, so a match also fixes where a line stops and what
// follows it. "Health: Not read", an empty line and then "Device: sdb" shows that no health values
// are printed in between.
TEST(DeviceSectionsTest, TextSaysTheHealthRemarkOnceAndNoValuesOfUnreadHealth) {
  ScopedReportEnvironment env;
  FakePlatform fake;
  testing::AddDevices(fake);
  const std::string text = Render(fake.platform, ReportFormat::kText);
  for (const char* line : {"\r\nStorage Devices\r\n---------------\r\nStatus: Listed\r\nCount: 3\r\n",
                           "Transport: NVMe\r\n",
                           "Health: Read\r\nSMART Overall Assessment Passed: True\r\nTemperature (C): 41\r\n",
                           "Serial Number: WD-WCC4N7XKQ111\r\n",
                           "Health: Not read\r\n\r\nDevice: sdb\r\n",
                           "Remark: Reading the disks' health needs administrator rights.\r\n",
                           "Class: VGA compatible controller (030000)\r\n",
                           "Vendor: Intel Corporation (8086)\r\n",
                           "Vendor: Unknown (8086)\r\n",
                           "Revision: C1\r\n",
                           "Maker PNP ID: GSM\r\n",
                           "Product Code: 7756\r\n",
                           "Preferred Mode: 3440 x 1440 @ 99.98 Hz\r\n",
                           "EDID: None\r\nEDID Size (bytes): 0\r\n",
                           "Speed: 1.5 Mbit/s\r\n",
                           "Speed: 480 Mbit/s\r\n",
                           "Value: 1.128 V\r\n",
                           "Value: 1104 RPM\r\n",
                           "Critical: Unknown\r\n",
                           "Wear: 21.0 %\r\n",
                           "State: Discharging\r\n"}) {
    EXPECT_TRUE(Has(text, line)) << line << "\n" << text;
  }
  // Counts every occurrence by searching again one character past the last hit. Two unread disks
  // must not lead to two remarks.
  size_t remarks = 0;
  for (size_t at = text.find("administrator rights"); at != std::string::npos;
       at = text.find("administrator rights", at + 1)) {
    ++remarks;
  }
  EXPECT_EQ(remarks, 1u);
  // The unread disks' health values are said by "Health: Not read" alone.
  const std::string sata = text.substr(text.find("Device: sda"), text.find("Device: sdb") - text.find("Device: sda"));
  // The slice runs from "Device: sda" up to "Device: sdb", which keeps the NVMe disk's health
  // lines, printed elsewhere, out of the check.
  EXPECT_FALSE(Has(sata, "Power On Hours")) << sata;
  EXPECT_FALSE(Has(text, "Maker PNP ID: Unknown")) << "a monitor without EDID lists no EDID values";
}

TEST(DeviceSectionsTest, SourcesNotThereAreSaidOncePerSection) {
  ScopedReportEnvironment env;
  FakePlatform fake;  // every device source "not available"
  // One source gets a different state, so that "unreadable" and "not available" are shown to be
  // reported differently. That leaves 7 - 1 = 6 sections for the count below.
  fake.sensors->list.state = DeviceListState::kUnreadable;
  const std::string text = Render(fake.platform, ReportFormat::kText);
  size_t said = 0;
  for (size_t at = text.find("Not available on this system"); at != std::string::npos;
       at = text.find("Not available on this system", at + 1)) {
    ++said;
  }
  EXPECT_EQ(said, 6u) << text;
  EXPECT_TRUE(Has(text, "\r\nSensors\r\n-------\r\nStatus: Could not be read\r\n")) << text;
  // Without a list there is no number to give: the text leaves the line out and JSON has null. A
  // printed 0 would wrongly say that the source was read and found empty.
  EXPECT_FALSE(Has(text, "Count:")) << text;
  const nlohmann::json doc = Document(fake.platform);
  EXPECT_EQ(doc["battery_health"]["state"], "not_available");
  EXPECT_TRUE(doc["battery_health"]["count"].is_null());
  EXPECT_TRUE(doc["battery_health"]["batteries"].empty());
  EXPECT_EQ(doc["sensors"]["state"], "unreadable");
  EXPECT_TRUE(doc["storage_devices"]["remark"].is_null());
}

// The unredacted report must show every value first; otherwise its absence from the redacted one
// would prove nothing. A new serial or WWN in AddDevices has to be added to
// DeviceIdentifyingValues as well, or it goes unchecked here.
TEST(DeviceSectionsTest, RedactionCoversSerialsAndWwns) {
  ScopedReportEnvironment env;
  FakePlatform fake;
  testing::AddDevices(fake);
  const std::string plain = Render(fake.platform, ReportFormat::kText);
  for (const std::string& value : testing::DeviceIdentifyingValues()) {
    ASSERT_TRUE(Has(plain, value)) << "the fixture does not show " << value;
  }
  for (ReportFormat format : {ReportFormat::kText, ReportFormat::kJson}) {
    const std::string redacted = Render(fake.platform, format, true);
    for (const std::string& value : testing::DeviceIdentifyingValues()) {
      EXPECT_FALSE(Has(redacted, value)) << value << " left in:\n" << redacted;
    }
    // The model has to survive, so blanking whole records would not pass as redaction.
    EXPECT_TRUE(Has(redacted, "Samsung SSD 970 EVO Plus")) << "a model is no identifying value";
  }
}

TEST(DeviceSectionsTest, DefaultReportHasNoExtraSectionAndAllHasEvery) {
  ScopedReportEnvironment env;
  FakePlatform fake;
  testing::AddDevices(fake);
  const nlohmann::json plain = nlohmann::json::parse(Render(fake.platform, ReportFormat::kJson, false, {}));
  const nlohmann::json all = nlohmann::json::parse(Render(fake.platform, ReportFormat::kJson, false, AllSections()));
  size_t extra = 0;
  for (const ReportSection& section : ReportSections()) {
    const std::string key(section.key);
    // The two must be opposite for each section: an extra one is absent from the default report
    // and an ordinary one is present.
    EXPECT_EQ(plain.contains(key), !section.extra) << key;
    EXPECT_TRUE(all.contains(key)) << key;
    extra += section.extra ? 1 : 0;
  }
  // Ties the constant to the number of rows marked extra in the section table, so adding such a
  // row means updating both.
  EXPECT_EQ(extra, kExtraSectionCount);
  // The extra sections come after the 36, in both forms.
  const std::string text = Render(fake.platform, ReportFormat::kText, false, AllSections());
  EXPECT_LT(text.find("\r\nInstalled Fonts\r\n"), text.find("\r\nStorage Devices\r\n"));
  EXPECT_FALSE(Has(Render(fake.platform, ReportFormat::kText, false, {}), "Storage Devices"));
}

// Wear is 100 x (1 - full / design): 45030000 / 57000000 is 0.79, which gives 21.0, and 52000 /
// 50000 is 1.04, which gives -4.0. A design capacity of 0 gives no value, as there is nothing to
// divide by, and so does either capacity missing.
TEST(DeviceSectionsTest, WearIsOneLessFullOverDesign) {
  const struct {
    std::optional<uint64_t> design;
    std::optional<uint64_t> full;
    std::optional<double> wear;
  } kCases[] = {
      {57000000, 45030000, 21.0},
      {50000, 50000, 0.0},
      {50000, 52000, -4.0},  // above design: negative
      {0, 1000, std::nullopt},
      {std::nullopt, 1000, std::nullopt},
      {1000, std::nullopt, std::nullopt},
  };
  for (const auto& c : kCases) {
    BatteryHealth battery;
    battery.design_capacity = c.design;
    battery.full_charge_capacity = c.full;
    // The optionals are compared exactly, with no tolerance, so reordering the arithmetic can fail
    // this test by landing just beside 21.0.
    EXPECT_EQ(BatteryWearPercent(battery), c.wear);
  }
}

}  // namespace
}  // namespace korvane
