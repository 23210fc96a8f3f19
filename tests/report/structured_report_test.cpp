// The structured report: section selection, redaction and the JSON document,
// written from a fake machine whose every value the test knows.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "cli/cli_run.h"
#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "fakes/tripwire_sources.h"
#include "report/devices/device_machine.h"
#include "report/hardware/golden_support.h"
#include "report/export_report.h"
#include "report/render/json_text.h"
#include "platform/ipv4_text.h"
#include "report/section_selection.h"
#include "report/section_table.h"

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::ReadFile;
using testing::RecordingNotifier;
using testing::ScopedReportEnvironment;
using testing::TempDir;

// Writes a report to a file in a temporary folder of its own and returns the bytes. Messages to
// the notifier are not looked at. An empty section list leaves the choice to the exporter; it does
// not mean AllSections(), which other tests pass to get the extra sections.
std::string Render(const Platform& platform, ReportFormat format, bool redact = false,
                   std::vector<size_t> sections = {}) {
  TempDir dir;
  RecordingNotifier notifier;
  ExportOptions options;
  // A fixed clock makes two reports of the same machine differ only through their options, and
  // gives the JSON tests a known creation time.
  options.clock = [] { return std::time_t{1781523045}; };
  options.format = format;
  options.redact = redact;
  options.sections = std::move(sections);
  ExportToTextFile(dir.File("report"), platform, notifier, options);
  // The text is read before dir goes out of scope, since the folder is temporary and lasts only as
  // long as this call.
  return ReadFile(dir.File("report"));
}

Ipv4 Ip(std::string_view dotted) { return ParseDottedIpv4(dotted).value(); }

// A machine whose identifying values are all known and all distinct.
struct KnownMachine {
  // The same user and computer names recur in folders, commands, a printer name and a window
  // title, so redaction has to find them inside other text and not only in the fields that hold
  // them.
  KnownMachine() {
    fake.identity->computer_name = "ZEPHYR-7731";
    fake.identity->current_user = "qwilliams";
    fake.identity->domain_name = "corp.zephyr.example";
    fake.identity->local_workgroup = "ZEPHYRGROUP";
    fake.identity->registered_company = "Zephyr Widgets Ltd";
    fake.identity->registered_owner = "Quentin Williams";
    fake.identity->ip_address = "198.51.100.77";
    fake.identity->comment = "desk of Quentin";
    fake.identity->product_id = "00330-80000-00000-AA123";
    fake.network->interfaces =
        std::vector<Ipv4InterfaceAddress>{{Ip("198.51.100.77"), Ip("255.255.255.0"), std::nullopt, true, true, false}};
    fake.network->hardware_addresses[Ip("198.51.100.77")] = MacAddress{0x02, 0xAB, 0xCD, 0xEF, 0x12, 0x34};
    fake.network->machine_hardware_address = MacAddress{0x02, 0x99, 0x88, 0x77, 0x66, 0x55};
    fake.network->dns_servers = {Ip("203.0.113.53")};
    fake.drives->drives = {{"/srv/vault", DriveKind::kFixed}};
    fake.drives->space["/srv/vault"] = DiskSpace{1 << 30, 1 << 29};
    fake.drives->volumes["/srv/vault"] = VolumeInformation{"VAULTLABEL", "ext4", 3735928559u};
    fake.folders->paths[SystemFolder::kProfile] = "/home/qwilliams";
    fake.folders->paths[SystemFolder::kDesktop] = "/home/qwilliams/Desktop";
    fake.printers->names = {"Qwilliams-LaserJet"};
    fake.software->environment = {"HOME=/home/qwilliams", "LAB_NOTE=opaque-4471"};
    fake.software->user_runs = {{"sync", "/home/qwilliams/bin/sync --quiet"}};
    fake.windows->list.windows = {{"XTerm", "qwilliams@ZEPHYR-7731: ~/secret-project", 0x1400007, 4242}};
    // Supplies the hardware serials and the UUID that the last entries of identifying look for.
    fake.smbios->LoadDump(testing::SmbiosFixturePath("lenovo-thinkpad-t430"));
  }
  FakePlatform fake;
  // What must not appear in a redacted report.
  std::vector<std::string> identifying = {
      "ZEPHYR-7731", "qwilliams", "corp.zephyr.example", "ZEPHYRGROUP", "Zephyr Widgets", "Quentin", "198.51.100",
      "02:AB:CD:EF", "02-99-88-77", "203.0.113.53", "VAULTLABEL", "3735928559", "00330-80000", "opaque-4471",
      "secret-project", "LaserJet",
      // the table's system, board, memory and battery serials and the UUID
      "PBKGNED", "1ZLMB27R0V2", "06C17867", "06C17801", "E6932635BC8B", "Version Number: 0931"};
};

TEST(RedactionTest, NoIdentifyingValueIsLeftInTextOrJson) {
  ScopedReportEnvironment env;
  KnownMachine machine;
  // Without this check on the plain report, a value that is never printed would pass the redaction
  // check below while proving nothing.
  const std::string plain = Render(machine.fake.platform, ReportFormat::kText);
  for (const std::string& value : machine.identifying) {
    EXPECT_NE(plain.find(value), std::string::npos) << "the fixture does not show " << value;
  }
  for (ReportFormat format : {ReportFormat::kText, ReportFormat::kJson}) {
    const std::string redacted = Render(machine.fake.platform, format, true);
    for (const std::string& value : machine.identifying) {
      EXPECT_EQ(redacted.find(value), std::string::npos) << value << " left in:\n" << redacted;
    }
    // The marker shows that values were replaced, not that their lines or sections were left out.
    EXPECT_NE(redacted.find("[redacted]"), std::string::npos);
  }
}

TEST(RedactionTest, KeepsTheLinesAndShowsTheHomeFolderAsTilde) {
  ScopedReportEnvironment env;
  KnownMachine machine;
  const std::string plain = Render(machine.fake.platform, ReportFormat::kText);
  const std::string redacted = Render(machine.fake.platform, ReportFormat::kText, true);
  // Redaction works within lines. It may not add or drop any, so both reports split into the same
  // number.
  EXPECT_EQ(testing::SplitCrLf(plain).size(), testing::SplitCrLf(redacted).size());
  // The line endings are part of the expected text, so nothing may be left after the marker. The
  // home folder becomes a tilde inside longer paths, while the variable HOME loses its whole
  // value, and a file system name identifies nobody and stays.
  for (const char* line :
       {"Computer Name: [redacted]\r\n", "Desktop: ~/Desktop\r\n", "sync: ~/bin/sync --quiet\r\n",
        "Environment var: HOME=[redacted]\r\n", "Hard Disk Serial: [redacted]\r\n", "File System Name: ext4\r\n",
        "Serial Number: [redacted]\r\nUUID: [redacted]\r\n", "SBDS Version Number: [redacted]\r\n"}) {
    EXPECT_NE(redacted.find(line), std::string::npos) << line;
  }
}

std::string Lower(std::string text) {
  // Taking an unsigned char matters: std::tolower is undefined for negative values, which bytes
  // above 0x7F would be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

TEST(RedactionTest, TheMachinesIdentityIsRemovedFromFreeTextToo) {
  ScopedReportEnvironment env;
  KnownMachine machine;
  FakePlatform& fake = machine.fake;
  // The names are glued to other text, and the computer name is in lower case although the
  // identity source has it in capitals.
  fake.folders->paths[SystemFolder::kCurrent] = "/srv/work-qwilliams/zephyr-7731";
  // One command mixes a user at an address, the computer name, a mail address and the interface's
  // MAC address in lower case; each must go while the rest of the command stays readable.
  fake.software->user_runs.push_back(
      {"zephyr-7731-sync.service",
       "rsync -a qwilliams@203.0.113.10:/b/ZEPHYR-7731/ --mail=q.w@mail.example --mac 02:ab:cd:ef:12:34"});
  fake.software->user_startup.push_back({"qwilliams@zephyr-7731-sync.desktop", true, false});
  // An interface that is down and has no IPv4 address: its MAC address is
  // still the machine's, also written without separators.
  NetworkInterface down;
  down.name = "wlan9";
  down.mac = MacAddress{0x02, 0xAB, 0xCD, 0x00, 0x77, 0x01};
  down.addresses.push_back({AddressFamily::kIpv6, "2001:db8:5::9", 64});
  // The arrow needs a list to be present. KnownMachine does not set one, so this relies on the
  // list FakePlatform starts with.
  fake.network->interface_records->push_back(down);
  fake.software->user_runs.push_back({"wake.service", "wakeonlan 02abcd007701"});
  // The mount path carries both the user name and the volume label, so the label has to be removed
  // from the drive line as well as from its own line.
  fake.drives->drives.push_back({"/media/qwilliams/VAULTLABEL", DriveKind::kRemovable});
  fake.drives->space["/media/qwilliams/VAULTLABEL"] = DiskSpace{1 << 30, 1 << 29};
  fake.drives->volumes["/media/qwilliams/VAULTLABEL"] = VolumeInformation{"VAULTLABEL", "vfat", 0x1234ABCD};
  // A table with OEM strings.
  fake.smbios->LoadDump(testing::SmbiosFixturePath("dell-precision-tower-3620"));
  const std::string plain = Render(fake.platform, ReportFormat::kText);
  // Confirms that the folder and the OEM strings reach the plain report before their redaction is
  // judged.
  EXPECT_NE(plain.find("work-qwilliams"), std::string::npos);
  EXPECT_NE(plain.find("OEM info line 1: "), std::string::npos);
  for (ReportFormat format : {ReportFormat::kText, ReportFormat::kJson}) {
    // The whole report is put in lower case so that one search finds any spelling; the values
    // below must therefore be in lower case as well.
    const std::string redacted = Lower(Render(fake.platform, format, true));
    for (const char* value : {"qwilliams", "zephyr-7731", "203.0.113.10", "q.w@mail.example", "vaultlabel",
                              "02:ab:cd:ef:12:34", "02abcd007701"}) {
      EXPECT_EQ(redacted.find(value), std::string::npos) << value << " left in:\n" << redacted;
    }
  }
  // Rendered again without the change of case, because the lines below are compared exactly.
  const std::string redacted = Render(fake.platform, ReportFormat::kText, true);
  // A user name joined to an IP address is replaced as one unit, like a mail address. The startup
  // file further down keeps its at sign, with a marker on either side.
  const std::string run =
      "[redacted]-sync.service: rsync -a [redacted]:/b/[redacted]/ --mail=[redacted] --mac [redacted]";
  // The subnet mask has the form of an IPv4 address but says nothing about the machine, so it must
  // survive.
  for (const std::string& line :
       std::vector<std::string>{"Current Folder: /srv/work-[redacted]/[redacted]\r\n", run + "\r\n",
                                "\r\n[redacted]@[redacted]-sync.desktop\r\n",
                                "Removable Drive: /media/[redacted]/[redacted] = ", "OEM info line 1: [redacted]\r\n",
                                "Subnet Mask: 255.255.255.0\r\n"}) {
    EXPECT_NE(redacted.find(line), std::string::npos) << line << " not in:\n" << redacted;
  }
}

TEST(SectionSelectionTest, NamesAreTitlesOrKeysInAnyCase) {
  const auto& sections = ReportSections();
  // Turns a key into its position in the section table, so the cases do not depend on fixed
  // numbers. A key that is not in the table throws and does not yield a wrong index.
  const auto at = [&](std::string_view key) {
    for (size_t i = 0; i < sections.size(); ++i) {
      if (sections[i].key == key) return i;
    }
    throw std::logic_error("no section " + std::string(key));
  };
  // The result follows the order of the report, not of the request: asking for fonts before
  // computer_id gives computer_id first. Spaces around a name are ignored, a title may contain a
  // comma itself, and a section named by both key and title is chosen once.
  const struct {
    const char* list;
    std::vector<size_t> chosen;
  } kCases[] = {
      {"fonts,computer_id", {at("computer_id"), at("fonts")}},
      {"Installed Fonts", {at("fonts")}},
      {" os info , MEMORY ", {at("os"), at("memory")}},
      {"Date, Time and Localization Info,screen", {at("locale"), at("screen")}},
      {"locale,Date, Time and Localization Info", {at("locale")}},
  };
  for (const auto& c : kCases) EXPECT_EQ(SelectSections(c.list), c.chosen) << c.list;
}

TEST(SectionSelectionTest, ALongListChoosesEachSectionOnceAndNamesAnUnknownOneAtItsEnd) {
  const auto& sections = ReportSections();
  std::string list;
  std::vector<size_t> all;
  // Walks round the table many times, with titles at even positions and keys at odd ones. Each
  // name is followed by a comma, so the calls below can append one last name directly.
  for (size_t i = 0; i < 2000; ++i) {
    list += (i % 2 == 0 ? sections[i % sections.size()].title : sections[i % sections.size()].key);
    list += ',';
  }
  for (size_t i = 0; i < sections.size(); ++i) all.push_back(i);
  // The appended title contains a comma, so the selection cannot simply split the list at each
  // one.
  EXPECT_EQ(SelectSections(list + "Date, Time and Localization Info"), all);
  try {
    // Only the beginning of a title: it matches nothing as a whole, so the error names the part up
    // to the comma, Date.
    SelectSections(list + "Date, Time");
    // Reached only if nothing was thrown.
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("'Date'"), std::string::npos) << e.what();
  }
}

TEST(SectionSelectionTest, AnUnknownNameIsAnErrorNamingIt) {
  // A near miss, the first part of a title, and an empty name between two commas are all errors;
  // none is skipped.
  for (const char* list : {"fonts,Fonts Info", "Date", "memory,,fonts"}) {
    EXPECT_THROW(SelectSections(list), std::invalid_argument) << list;
  }
  try {
    SelectSections("cpu,Graphics Card");
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("'Graphics Card'"), std::string::npos) << e.what();
  }
}

// Every source not listed for a section is a tripwire: writing that section
// alone must not read it.
template <typename Tripwire, typename Slot>
void Arm(Slot& slot, const char* name, const std::set<std::string>& reads) {
  // Replaces the source in the slot unless the section may read it. The name must be spelled as in
  // the table of the test below; otherwise a permitted source would be replaced too and its
  // section would fail. Each slot has its own pointer type, hence the template.
  if (!reads.contains(name)) slot = std::make_unique<Tripwire>();
}

TEST(SectionSelectionTest, OnlyTheChosenSectionsSourcesAreRead) {
  using namespace testing;
  // Lists the sources a section may read. A new section that reads something other than the SMBIOS
  // table needs an entry here, because a section that is missing is taken for an SMBIOS section.
  // An empty set says something else: none of the sources armed below may be read.
  const std::map<std::string_view, std::set<std::string>> kReads = {
      {"computer_id", {"identity"}},
      {"os", {"identity"}},
      {"bios", {"identity", "smbios"}},
      {"cpu", {"cpu", "smbios"}},
      {"cpu_features", {"cpu"}},
      {"memory", {"memory"}},
      {"network", {"network", "identity"}},
      {"drives", {"drives"}},
      {"keyboard", {"desktop"}},
      {"locale", {"locale"}},
      {"screen", {"desktop"}},
      {"mouse", {"desktop"}},
      {"misc", {"desktop"}},
      {"system_folders", {"folders"}},
      {"printers", {"printers"}},
      {"power", {"power"}},
      {"installed_applications", {"software", "identity"}},
      // The device sections read only their own device source.
      {"storage_devices", {}},
      {"graphics", {}},
      {"monitors", {}},
      {"pci_devices", {}},
      {"usb_devices", {}},
      {"sensors", {}},
      {"battery_health", {}},
      {"running_process", {"windows"}},
      {"environment", {"software"}},
      {"machine_auto_runs", {"software"}},
      {"user_auto_runs", {"software"}},
      {"user_startup_folder", {"software"}},
      {"machine_startup_folder", {"software"}},
      {"fonts", {"fonts"}},
  };
  ScopedReportEnvironment env;
  const auto& sections = ReportSections();
  for (size_t i = 0; i < sections.size(); ++i) {
    const auto found = kReads.find(sections[i].key);
    // The SMBIOS sections read the table and nothing else.
    const std::set<std::string> section_reads = found == kReads.end() ? std::set<std::string>{"smbios"} : found->second;
    for (ReportFormat format : {ReportFormat::kText, ReportFormat::kJson}) {
      // The document's own objects ask whether the user is an administrator
      // and weigh the virtualisation evidence, whatever the sections.
      std::set<std::string> reads = section_reads;
      // Added to a copy made for this format, so the text pass is not allowed these two sources.
      if (format == ReportFormat::kJson) reads.insert({"identity", "virtualization"});
      SCOPED_TRACE(std::string(sections[i].key) + (format == ReportFormat::kJson ? " (JSON)" : " (text)"));
      // A new fake for each pass, since arming replaces sources for good.
      FakePlatform fake;
      Platform& p = fake.platform;
      Arm<TripwireIdentity>(p.identity, "identity", reads);
      Arm<TripwireCpu>(p.cpu, "cpu", reads);
      Arm<TripwireMemory>(p.memory, "memory", reads);
      Arm<TripwireNetwork>(p.network, "network", reads);
      Arm<TripwireDrives>(p.drives, "drives", reads);
      Arm<TripwireDesktop>(p.desktop, "desktop", reads);
      Arm<TripwireLocale>(p.locale, "locale", reads);
      Arm<TripwireFolders>(p.folders, "folders", reads);
      Arm<TripwirePrinters>(p.printers, "printers", reads);
      Arm<TripwirePower>(p.power, "power", reads);
      Arm<TripwireSoftware>(p.software, "software", reads);
      Arm<TripwireWindows>(p.windows, "windows", reads);
      Arm<TripwireFonts>(p.fonts, "fonts", reads);
      Arm<TripwireSmbios>(p.smbios, "smbios", reads);
      Arm<TripwireVirtualization>(p.virtualization, "virtualization", reads);
      // The braces make a list holding the one index i, not a list of i entries.
      const std::string text = Render(p, format, false, {i});
      if (format == ReportFormat::kText) {
        for (size_t j = 0; j < sections.size(); ++j) {
          const std::string title(sections[j].title);
          // Searches for the complete heading, with the empty line before it and the dashes as
          // long as the title, so a title that merely occurs in some value does not count.
          const std::string heading = "\r\n\r\n" + title + "\r\n" + std::string(title.size(), '-') + "\r\n";
          // Compares two truth values, and so checks both that the chosen section is there and
          // that the others are not.
          EXPECT_EQ(text.find(heading) != std::string::npos, i == j) << title;
        }
      } else {
        const auto doc = nlohmann::json::parse(text);
        EXPECT_TRUE(doc.contains(sections[i].key));
        EXPECT_EQ(doc.size(), 9u) << "the head's five members, the one section, virtualization, smbios and collection";
        // The status object is present in either case; a section that does not need the table must
        // leave it unread, not report it as absent.
        EXPECT_EQ(doc["smbios"]["status"], section_reads.contains("smbios") ? "ok" : "not_read");
      }
    }
  }
}

TEST(JsonReportTest, ValuesKeepTheirKinds) {
  ScopedReportEnvironment env;
  // The creation time is written with a zone offset, so the zone is fixed to make the expected
  // text the same on any machine.
  testing::ScopedUtcZone utc;
  FakePlatform fake;
  std::string high_bytes;
  // These 128 bytes in a row are not valid UTF-8, which forces the fallback that turns each byte
  // into the character with the same number.
  for (int b = 0x80; b <= 0xFF; ++b) high_bytes += static_cast<char>(b);
  fake.identity->firmware.bios_vendor = high_bytes;  // firmware bytes that are not UTF-8
  fake.identity->firmware.bios_date = "not a date";
  // 16 GiB does not fit in 32 bits, so a narrowed number would show up here.
  fake.memory->status.physical_total = 17179869184u;
  // The values 255 and 0xFFFFFFFF must reach the document as null, not as a battery level or a
  // lifetime.
  fake.power->status = PowerStatus{1, 255, 255, 0xFFFFFFFF};
  fake.software->user_apps = {{"Inkscape", "1.2.2"}};
  const auto doc = nlohmann::json::parse(Render(fake.platform, ReportFormat::kJson));

  std::u32string code_points;
  for (char32_t c = 0x80; c <= 0xFF; ++c) code_points += c;
  std::string expected_vendor;
  for (char32_t c : code_points) {
    // Builds the expected text by hand as two-byte UTF-8, which is enough for values up to 0xFF.
    // For 0xE9 the first byte is 0xC0 | 3 = 0xC3 and the second 0x80 | 0x29 = 0xA9.
    expected_vendor += static_cast<char>(0xC0 | (c >> 6));
    expected_vendor += static_cast<char>(0x80 | (c & 0x3F));
  }
  EXPECT_EQ(doc["bios"]["bios_vendor"], expected_vendor);
  EXPECT_TRUE(doc["bios"]["bios_date"].is_null());
  EXPECT_EQ(doc["memory"]["total_physical_memory_bytes"], 17179869184u);
  // Checks the type and not the value: a 0 or 1 in place of true or false would break readers of
  // the document.
  EXPECT_EQ(doc["cpu_features"]["mmx_cpu"].type(), nlohmann::json::value_t::boolean);
  EXPECT_TRUE(doc["power"]["battery_level_percent"].is_null());
  EXPECT_TRUE(doc["power"]["battery_lifetime_seconds"].is_null());
  EXPECT_EQ(doc["installed_applications"]["user_apps"][0]["version"], "1.2.2");
  // The fixed clock value 1781523045, written in UTC.
  EXPECT_EQ(doc["created"], "2026-06-15T11:30:45+00:00");
  EXPECT_EQ(doc["schema_version"], 2);
}

// Bytes the JSON library would refuse as UTF-8 (surrogates, overlong forms,
// code points above U+10FFFF) are firmware bytes too: each is kept as the
// character of its value.
// The objects the document holds beyond the text's lines: the interfaces
// themselves, the name servers, the system's names, the machine's CPU totals,
// the canonical UUID, the virtualisation verdict and the status objects.
TEST(JsonReportTest, TheMachineModel) {
  ScopedReportEnvironment env;
  KnownMachine machine;
  FakePlatform& fake = machine.fake;
  // One interface without a hardware address, one with addresses of both families, and one that is
  // down with neither an MTU nor an address. Together they cover each null and empty case the
  // document must handle.
  fake.network->interface_records = std::vector<NetworkInterface>{
      {"lo", "", 1, std::nullopt, true, true, true, 65536, {{AddressFamily::kIpv4, "127.0.0.1", 8}}},
      {"eth0",
       "",
       2,
       MacAddress{0x02, 0xAB, 0xCD, 0xEF, 0x12, 0x34},
       true,
       true,
       false,
       1500,
       {{AddressFamily::kIpv4, "198.51.100.77", 24}, {AddressFamily::kIpv6, "2001:db8::77", 64}}},
      {"wlan0", "", 3, MacAddress{0x02, 0x00, 0x00, 0x00, 0x00, 0x03}, false, false, false, std::nullopt, {}}};
  // This list holds text and so can carry an IPv6 server, which the Ipv4 values in dns_servers
  // cannot. The document must show both entries in this order.
  fake.network->dns_server_addresses = {"203.0.113.53", "2001:db8::53"};
  // The members after the architecture are empty or zero, as on a system that is not Windows, and
  // the document's windows object is then null.
  fake.identity->os_names = {"debian", "12", "Debian GNU/Linux 12 (bookworm)", "6.1.0-18-amd64", "#1 SMP", "x86_64", "",
                             "",       0};
  // These are already totals for the machine, and the document passes them on without multiplying
  // cores by packages.
  fake.cpu->description.package_count = 2;
  fake.cpu->description.core_count = 32;
  fake.cpu->description.processor_count = 64;
  // The hypervisor's vendor text alone has to be enough for the verdict and for the name kvm.
  fake.virtualization->evidence.cpuid = {true, "KVMKVMKVM", "", false};

  const auto doc = nlohmann::json::parse(Render(fake.platform, ReportFormat::kJson));
  const auto& interfaces = doc["network"]["interfaces"];
  ASSERT_EQ(interfaces.size(), 3u);
  EXPECT_EQ(interfaces[0]["name"], "lo");
  EXPECT_TRUE(interfaces[0]["mac"].is_null());
  EXPECT_EQ(interfaces[0]["loopback"], true);
  EXPECT_EQ(interfaces[1]["mac"], "02:ab:cd:ef:12:34");
  // Compares the whole object, so an additional or missing member fails as well.
  EXPECT_EQ(interfaces[1]["addresses"][1],
            nlohmann::json({{"family", "ipv6"}, {"address", "2001:db8::77"}, {"prefix_length", 64}}));
  EXPECT_EQ(interfaces[2]["up"], false);  // a down interface is listed too
  EXPECT_TRUE(interfaces[2]["mtu"].is_null());
  EXPECT_EQ(doc["network"]["dns_servers"], nlohmann::json({"203.0.113.53", "2001:db8::53"}));
  EXPECT_EQ(doc["os"]["id"], "debian");
  EXPECT_EQ(doc["os"]["version_id"], "12");
  EXPECT_EQ(doc["os"]["kernel"]["release"], "6.1.0-18-amd64");
  EXPECT_EQ(doc["os"]["kernel"]["architecture"], "x86_64");
  EXPECT_TRUE(doc["os"]["windows"].is_null());
  EXPECT_EQ(doc["os"]["is_wow64"], false);
  EXPECT_EQ(doc["cpu"]["sockets"], 2);
  EXPECT_EQ(doc["cpu"]["cores"], 32);
  EXPECT_EQ(doc["cpu"]["threads"], 64);
  // The ThinkPad T430's table (SMBIOS 2.7), as dmidecode prints its UUID.
  EXPECT_EQ(doc["system"]["uuid"], "b4c3d881-5192-11cb-aa19-e6932635bc8b");
  // The raw form keeps the order of the bytes in the table. From SMBIOS 2.6 on, the first three
  // groups are stored low byte first, so 81D8C3B4 reads as b4c3d881, 9251 as 5192 and CB11 as
  // 11cb; the last two groups are not swapped.
  EXPECT_EQ(doc["system"]["uuid_raw"], "81D8C3B49251CB11AA19E6932635BC8B");
  EXPECT_EQ(doc["virtualization"]["is_virtual_machine"], true);
  EXPECT_EQ(doc["virtualization"]["hypervisor"], "kvm");
  EXPECT_TRUE(doc["virtualization"]["container"].is_null());
  EXPECT_FALSE(doc["virtualization"]["evidence"].empty());
  EXPECT_EQ(doc["smbios"]["status"], "ok");
  EXPECT_EQ(doc["smbios"]["version"], "2.7");
#ifdef _WIN32
  EXPECT_EQ(doc["smbios"]["source"], "firmware_query");
#else
  EXPECT_EQ(doc["smbios"]["source"], "sysfs");
#endif
  EXPECT_TRUE(doc["smbios"]["host_sections"].is_null());
  EXPECT_EQ(doc["collection"]["schema_version"], 2);
  // Nothing was refused on this machine, so the list is empty but still an array, which readers
  // can loop over without a null check.
  EXPECT_EQ(doc["collection"]["remarks"], nlohmann::json::array());

  // Redacted: the identifying values of the model are replaced too.
  const auto redacted = nlohmann::json::parse(Render(fake.platform, ReportFormat::kJson, true));
  EXPECT_EQ(redacted["system"]["uuid"], "[redacted]");
  // The raw UUID has to go as well, since the canonical one can be worked out from it.
  EXPECT_EQ(redacted["system"]["uuid_raw"], "[redacted]");
  EXPECT_EQ(redacted["network"]["interfaces"][1]["mac"], "[redacted]");
  EXPECT_EQ(redacted["network"]["interfaces"][1]["addresses"][0]["address"], "[redacted]");
  EXPECT_EQ(redacted["network"]["dns_servers"][0], "[redacted]");
  // An interface name such as eth0 is common to many machines and stays.
  EXPECT_EQ(redacted["network"]["interfaces"][1]["name"], "eth0");
}

// A system structure (type 1, SMBIOS 2.7) with the given strings: manufacturer,
// product, version, serial, SKU and family.
SmbiosTable SystemTable(const std::vector<std::string>& strings) {
  // These numbers point into the list of strings, counting from 1: manufacturer, product, version
  // and serial. Callers must therefore pass six strings in the order given above.
  std::vector<uint8_t> fields = {1, 2, 3, 4};
  for (uint8_t b = 1; b <= 16; ++b) fields.push_back(b);  // UUID
  // The first 6 is the wake-up value and only the last two are string numbers, which is why 6
  // occurs twice. The data comes to 4 + 16 + 3 = 23 bytes, or 27 with the four-byte structure
  // header.
  fields.insert(fields.end(), {6, 5, 6});                 // wake-up type, SKU, family
  return testing::SmbiosTableBuilder(2, 7).Add(1, 0x10, fields, strings).EndOfTable().Table();
}

// A vendor's placeholder is null in the document, the stored text beside it;
// the text report prints it as stored. Redacted, an identifying value is the
// marker in both members, so neither tells a placeholder from a real serial.
TEST(JsonReportTest, PlaceholdersAreNullBesideTheStoredText) {
  ScopedReportEnvironment env;
  FakePlatform fake;
  // Three strings are placeholders, and the serial has spaces at both ends to show how each report
  // treats them.
  fake.smbios->table =
      SystemTable({"LENOVO", "Default string", "0", "  To Be Filled By O.E.M.  ", "LENOVO_MT_2344", "ThinkPad T430"});
  const auto doc = nlohmann::json::parse(Render(fake.platform, ReportFormat::kJson, false, SelectSections("system")));
  const auto& system = doc["system"];
  EXPECT_EQ(system["manufacturer"], "LENOVO");
  EXPECT_EQ(system["manufacturer_raw"], "LENOVO");
  EXPECT_TRUE(system["product_name"].is_null());
  EXPECT_EQ(system["product_name_raw"], "Default string");
  EXPECT_TRUE(system["version"].is_null());
  EXPECT_EQ(system["version_raw"], "0");
  EXPECT_TRUE(system["serial_number"].is_null());
  // The JSON text loses the spaces at the ends, although it is otherwise the stored one.
  EXPECT_EQ(system["serial_number_raw"], "To Be Filled By O.E.M.");
  EXPECT_EQ(system["sku_number"], "LENOVO_MT_2344");
  EXPECT_EQ(system["family_raw"], "ThinkPad T430");

  const std::string text = Render(fake.platform, ReportFormat::kText, false, SelectSections("system"));
  // The text report keeps those spaces: one after the colon belongs to the label and two to the
  // value.
  EXPECT_NE(text.find("Serial Number:   To Be Filled By O.E.M.  \r\n"), std::string::npos) << text;

  const auto redacted =
      nlohmann::json::parse(Render(fake.platform, ReportFormat::kJson, true, SelectSections("system")));
  EXPECT_EQ(redacted["system"]["serial_number"], "[redacted]");
  EXPECT_EQ(redacted["system"]["serial_number_raw"], "[redacted]");
  // A product name does not identify a machine, so its stored text stays even in a redacted
  // document.
  EXPECT_EQ(redacted["system"]["product_name_raw"], "Default string");

  // Now with a real serial number: the two members must look just as they did for the placeholder.
  fake.smbios->table = SystemTable({"LENOVO", "2344BZU", "ThinkPad T430", "PBKGNED", "x", "y"});
  const auto real = nlohmann::json::parse(Render(fake.platform, ReportFormat::kJson, true, SelectSections("system")));
  EXPECT_EQ(real["system"]["serial_number"], "[redacted]");
  EXPECT_EQ(real["system"]["serial_number_raw"], "[redacted]");
}

// A type 22 battery (SMBIOS 2.7) whose manufacture date is the string given
// and the packed SBDS word given.
SmbiosTable BatteryTable(const std::string& date, uint16_t sbds_date) {
  // The first five bytes and the later 6 are string numbers; the third string is the manufacture
  // date, so date has to be the third entry in the list below.
  std::vector<uint8_t> fields = {1, 2, 3, 4, 5, 0x06, 0xA0, 0x0F, 0x5C, 0x2B, 6, 0xFF, 0x2B, 0x1A};
  // Words in the table are stored low byte first. For 14 March 2012 the word is 0x406E, added as
  // 0x6E and then 0x40.
  fields.push_back(static_cast<uint8_t>(sbds_date & 0xFF));
  fields.push_back(static_cast<uint8_t>(sbds_date >> 8));
  fields.insert(fields.end(), {7, 10, 0, 0, 0, 0});
  return testing::SmbiosTableBuilder(2, 7)
      .Add(22, 0x2E, fields, {"Front", "SANYO", date, "0815", "45N1001", "03.01", "LION"})
      .EndOfTable()
      .Table();
}

// Both manufacture dates of a battery are ISO 8601 in the document, null
// when they form no date; the stored string stays beside its reading. The
// text prints them as before.
TEST(JsonReportTest, BatteryDatesInIso8601) {
  ScopedReportEnvironment env;
  // Seven bits hold the years since 1980, four the month and five the day. 14 March 2012 becomes
  // (32 << 9) | (3 << 5) | 14 = 16494; the latest year that fits is 1980 + 127 = 2107. The helper
  // does not check the day, so it can also build dates that do not exist.
  const auto packed = [](int year, unsigned month, unsigned day) {
    return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
  };
  // Read as dates are month, day and year with slashes, with a year of two or four digits, and
  // year first with hyphens or slashes. Day first, as in 15-03-2012, gives null, as do a day the
  // month does not have and a plain word. In the packed word, 0x0000 has neither month nor day,
  // and 2001 had no 29 February.
  const struct {
    const char* stored;
    uint16_t sbds;
    nlohmann::json date;
    nlohmann::json sbds_date;
  } kCases[] = {
      {"03/15/2012", packed(2012, 3, 14), "2012-03-15", "2012-03-14"},
      {"2012-03-15", 0x0000, "2012-03-15", nullptr},
      {"3/5/12", packed(2107, 12, 31), "2012-03-05", "2107-12-31"},
      {"2012/03/15", packed(2001, 2, 29), "2012-03-15", nullptr},
      {"15-03-2012", packed(1980, 1, 1), nullptr, "1980-01-01"},
      {"02/30/2012", 0x0000, nullptr, nullptr},
      {"soon", 0x0000, nullptr, nullptr},
  };
  for (const auto& c : kCases) {
    FakePlatform fake;
    fake.smbios->table = BatteryTable(c.stored, c.sbds);
    const auto doc =
        nlohmann::json::parse(Render(fake.platform, ReportFormat::kJson, false, SelectSections("batteries")));
    const auto& battery = doc["batteries"]["batteries"][0];
    // The two dates are judged separately: one may be null while the other holds a date.
    EXPECT_EQ(battery["manufacturer_date"], c.date) << c.stored;
    EXPECT_EQ(battery["manufacturer_date_raw"], c.stored);
    EXPECT_EQ(battery["sbds_manufacture_date"], c.sbds_date) << std::hex << c.sbds;
  }
  FakePlatform fake;
  fake.smbios->table = BatteryTable("03/15/2012", packed(2012, 3, 14));
  const std::string text = Render(fake.platform, ReportFormat::kText, false, SelectSections("batteries"));
  EXPECT_NE(text.find("Manufacturer Date: 03/15/2012\r\n"), std::string::npos) << text;
  // The text report writes the packed date day first, and the stored string above exactly as it
  // is.
  EXPECT_NE(text.find("SBDS Manufacture Date: 14-03-2012\r\n"), std::string::npos) << text;
}

// A table of real hardware read as root says so; a user without the right
// to read the table learns why from the document itself.
TEST(JsonReportTest, TheTablesStatusAndTheRemarks) {
  ScopedReportEnvironment env;
  FakePlatform fake;
  fake.smbios->LoadDump(testing::SmbiosFixturePath("dell-poweredge-r630"));
  auto doc = nlohmann::json::parse(Render(fake.platform, ReportFormat::kJson));
  EXPECT_EQ(doc["virtualization"]["is_virtual_machine"], false);
  // Without a hypervisor the name is null, not an empty string.
  EXPECT_TRUE(doc["virtualization"]["hypervisor"].is_null());
  // The table is replaced before the reason is set; in the other order the new table would wipe
  // the reason out.
  fake.smbios->table = SmbiosTable();
  fake.smbios->table.unavailable = SmbiosTableUnavailable::kNoPermission;
  doc = nlohmann::json::parse(Render(fake.platform, ReportFormat::kJson));
  EXPECT_EQ(doc["smbios"]["status"], "denied");
  EXPECT_TRUE(doc["smbios"]["version"].is_null());
  // An assertion, because the next line reads the first remark.
  ASSERT_EQ(doc["collection"]["remarks"].size(), 1u);
  EXPECT_NE(doc["collection"]["remarks"][0].get<std::string>().find("root"), std::string::npos);
}

TEST(JsonReportTest, TextThatIsNotWellFormedUtf8KeepsEveryByte) {
  // The first two texts are valid and pass unchanged. In the others each offending byte becomes
  // the character of its own value, so 0xED turns into C3 AD, while the plain letters before a
  // cut-off sequence stay as they are.
  const struct {
    std::string bytes;
    std::string json;
  } kCases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9 \xF0\x9F\x92\xBB", "caf\xC3\xA9 \xF0\x9F\x92\xBB"},  // well formed: unchanged
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},                      // a surrogate
      {"\xE0\x80\xAF", "\xC3\xA0\xC2\x80\xC2\xAF"},                      // an overlong "/"
      {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},          // above U+10FFFF
      {"ab\xC3", "ab\xC3\x83"},                                          // cut short
  };
  ScopedReportEnvironment env;
  for (const auto& c : kCases) {
    std::string text;
    // Checked once on the function alone and once through a whole document, so a failure shows
    // whether the conversion or the way to it is at fault.
    SetJsonText(text, c.bytes);
    EXPECT_EQ(text, c.json) << c.bytes;
    FakePlatform fake;
    fake.identity->firmware.bios_vendor = c.bytes;
    const auto doc = nlohmann::json::parse(Render(fake.platform, ReportFormat::kJson, false, SelectSections("bios")));
    EXPECT_EQ(doc["bios"]["bios_vendor"], c.json);
  }
}

// Real documents against the published schema: the fake machine, plain and
// redacted, every SMBIOS table of the test data and a live run; jq must read
// each of them too. (The Windows program's documents are checked on the host
// by tests/platform/windows/report-under-wine-test.sh: the Windows test
// machine has neither python3-jsonschema nor jq.)
#ifndef _WIN32
TEST(JsonReportTest, DocumentsValidateAgainstTheSchema) {
  // The command fails if either tool is missing, and the test is then skipped, not failed.
  if (std::system("python3 -c 'import jsonschema' >/dev/null 2>&1 && jq --version >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "python3-jsonschema or jq is not installed";
  }
  ScopedReportEnvironment env;
  TempDir dir;
  KnownMachine machine;
  std::string files;
  // Gives the fake machine devices, so that the extra sections have something to write.
  testing::AddDevices(machine.fake);
  for (bool redact : {false, true}) {
    const std::string path = dir.File(redact ? "fake-redacted.json" : "fake.json");
    testing::WriteFile(path, Render(machine.fake.platform, ReportFormat::kJson, redact));
    // Each path is added with a space before it and in single quotes, so the list can be put
    // straight after another argument. A path that itself contains a single quote would break the
    // command.
    files += " '" + path + "'";
    // Every section, the extra ones with devices of each kind.
    const std::string all = dir.File(redact ? "fake-all-redacted.json" : "fake-all.json");
    testing::WriteFile(all, Render(machine.fake.platform, ReportFormat::kJson, redact, AllSections()));
    files += " '" + all + "'";
  }
  // The extra sections when no device source is there.
  const std::string bare = dir.File("fake-bare-all.json");
  // The temporary fake lives until the end of the whole statement, long enough for Render to use
  // its platform.
  testing::WriteFile(bare, Render(FakePlatform().platform, ReportFormat::kJson, false, AllSections()));
  files += " '" + bare + "'";
  // The tables feed only the SMBIOS sections; the other sections are the live run's.
  std::string smbios_sections;
  for (const ReportSection& section : ReportSections()) {
    // Builds a comma-separated list of keys; the comma comes before each key but the first, so no
    // empty name arises, which the selection would reject.
    if (section.reads_smbios) smbios_sections += (smbios_sections.empty() ? "" : ",") + std::string(section.key);
  }
  const std::string program = std::string("'") + KORVANE_REPORT_CLI + "'";
  std::vector<std::string> runs = {program, program + " --redact", program + " --all", program + " --all --redact",
                                   program + " --edid-file '" + KORVANE_FIXTURES_DIR + "/edid/04-gsm7756-hdr.bin'"};
  // A user without rights: no SMBIOS table, no home folder, no disk health,
  // yet a whole document.
  if (geteuid() == 0 && std::system("command -v setpriv >/dev/null") == 0) {
    // Runs once with the standard sections and once with all of them.
    for (const char* extra : {"", " --all"}) {
      // The unprivileged user may have no access to the current folder, hence the change to the
      // root folder, which in turn means the program's path must be absolute. The XDG variables
      // are dropped so that they do not point to root's folders.
      runs.push_back(
          "cd / && env -u XDG_RUNTIME_DIR -u XDG_CACHE_HOME HOME=/nonexistent setpriv --reuid=65534 "
          "--regid=65534 --clear-groups " +
          program + extra);
    }
  }
  for (const std::string& fixture : testing::SmbiosFixtureNames()) {
    std::string run = program;
    run += " --sections " + smbios_sections;
    run += " --smbios-file '" + testing::SmbiosFixturePath(fixture) + "'";
    runs.push_back(run);
  }
  // Holds only because the table runs were added last, one for each fixture; a run added after
  // that loop would shift the boundary.
  const size_t first_table = runs.size() - testing::SmbiosFixtureNames().size();
  std::string table_files;
  for (size_t i = 0; i < runs.size(); ++i) {
    const std::string path = dir.File("run" + std::to_string(i) + ".json");
    // The brackets keep a run that starts with cd together as one command. A pipeline returns the
    // status of its last part, so the assertion below is about jq; the content is judged
    // afterwards, on the file that jq wrote.
    const std::string command = "(" + runs[i] + " --format json 2>/dev/null) | jq . >'" + path + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    files += " '" + path + "'";
    if (i >= first_table) table_files += " '" + path + "'";
  }
  // Ends with a space, so the schema or an option can follow directly.
  const std::string script = std::string("python3 '") + KORVANE_SOURCE_DIR + "/tests/report/validate_json_reports.py' ";
  const std::string schema = std::string("'") + KORVANE_SOURCE_DIR + "/docs/report.schema.json'";
  const std::string validate = script + schema + files;
  EXPECT_EQ(std::system(validate.c_str()), 0) << validate;
  // Every record of a type has the same keys, whatever the table's version.
  const std::string same_keys = script + "--same-keys " + schema + table_files;
  EXPECT_EQ(std::system(same_keys.c_str()), 0) << same_keys;
}
#endif

TEST(ReportShapeOptionsTest, FormatSectionsAndTheirErrors) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  // Only the failing cases name this path. They must stop before the file is created, so it may
  // not exist after any case.
  const std::string path = dir.File("out");
  // The failures cover an unknown section, an unknown format and two formats that exclude each
  // other; the other two cases print to standard output because they name no file.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* printed;  // a part of standard output, or of standard error on failure
  } kCases[] = {
      {{"--sections", "fonts,Nope", "-o", path}, 1, "unknown section 'Nope'"},
      {{"--format", "xml", "-o", path}, 1, "unknown format 'xml'"},
      {{"--format", "json", "--html", "-o", path}, 1, "--html"},
      {{"--list-sections"}, 0, "locale                   Date, Time and Localization Info\n"},
      {{"--format", "json", "--sections", "memory"}, 0, "\"total_physical_memory_bytes\": 0"},
  };
  for (const auto& c : kCases) {
    const testing::CommandResult r = testing::RunCommand(c.args, fake.platform);
    EXPECT_EQ(r.status, c.status) << c.args[1];
    // On success the text is looked for in standard output, on failure in standard error, so a
    // message sent to the wrong stream fails too.
    EXPECT_NE((c.status == 0 ? r.out : r.err).find(c.printed), std::string::npos) << r.out << r.err;
    EXPECT_FALSE(std::filesystem::exists(path)) << c.args[1];
  }
}

}  // namespace
}  // namespace korvane
