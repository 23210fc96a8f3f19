// The Windows back end under Wine, compared with what Wine reports through
// other means: reg.exe, the prefix's drive links, the IP Helper's adapter
// list, the resolver file of the host, and the firmware-table query.

#include <gtest/gtest.h>
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <windows.h>

#include <algorithm>
#include <set>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "platform/ipv4_text.h"
#include "platform/platform.h"
#include "platform/windows/identity/identity_windows.h"
#include "platform/windows/firmware/smbios_table_windows.h"
#include "platform/windows/wine_tools.h"
#include "report/export_report.h"
#include "report/hardware/hardware_sections.h"
#include "report/section_lines.h"
#include "report/section_table.h"
#include "text/code_set.h"

namespace korvane {
namespace {

using testing::RegQuery;

constexpr char kVersionKey[] = "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion";

class WindowsBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::WinePrefixFolder()) GTEST_SKIP() << "these tests compare with a Wine prefix";
  }
  std::unique_ptr<Platform> native_ = MakeNativePlatform();
};

TEST_F(WindowsBackendTest, VersionIsTheSystemsOwnWithTheManifest) {
  // The prefix is Windows 10 by its registry; the test runner carries the
  // programs' manifest, so the version query answers 10.0 and the build.
  ASSERT_EQ(RegQuery(kVersionKey, "CurrentMajorVersionNumber"), "0xa");
  const std::optional<std::string> build = RegQuery(kVersionKey, "CurrentBuildNumber");
  ASSERT_TRUE(build.has_value());
  const OsVersion version = native_->identity->Version();
  EXPECT_EQ(version.win32_platform_id, 2u);
  EXPECT_EQ(version.major, 10u);
  EXPECT_EQ(version.minor, 0u);
  EXPECT_EQ(version.build, std::stoul(*build));
  EXPECT_TRUE(version.have_extended_info);
  EXPECT_FALSE(version.is_server);
}

TEST_F(WindowsBackendTest, RegistryValuesMatchRegQuery) {
  const IdentitySource& id = *native_->identity;
  const struct {
    const char* value;
    std::string ours;
  } cases[] = {
      {"ProductName", id.ProductName()},
      {"ProductId", id.ProductId()},
      {"RegisteredOwner", id.RegisteredOwner()},
      {"RegisteredOrganization", id.RegisteredCompany()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RegQuery(kVersionKey, c.value).value_or(""), c.ours) << c.value;
  }
  const std::optional<std::string> install = RegQuery(kVersionKey, "InstallDate");
  ASSERT_TRUE(install.has_value());
  EXPECT_EQ(id.OsInstallTime(), std::stoull(*install, nullptr, 16));
}

// A value added with reg.exe for the test and deleted again with the object.
class ScopedRegValue {
 public:
  ScopedRegValue(std::string key, std::string name, const std::string& data, std::string view)
      : key_(std::move(key)), name_(std::move(name)), view_(std::move(view)) {
    testing::CaptureOutput("reg.exe add \"" + key_ + "\" /v " + name_ + " /d \"" + data + "\" /f " + view_);
    added_ = RegQuery(key_, name_, view_) == data;
  }
  ~ScopedRegValue() { testing::CaptureOutput("reg.exe delete \"" + key_ + "\" /v " + name_ + " /f " + view_); }
  ScopedRegValue(const ScopedRegValue&) = delete;
  ScopedRegValue& operator=(const ScopedRegValue&) = delete;
  bool added() const { return added_; }

 private:
  std::string key_, name_, view_;
  bool added_ = false;
};

const AutoRunEntry* FindRun(const std::vector<AutoRunEntry>& runs, const std::string& name) {
  const auto it = std::find_if(runs.begin(), runs.end(), [&](const AutoRunEntry& run) { return run.name == name; });
  return it == runs.end() ? nullptr : &*it;
}

TEST_F(WindowsBackendTest, RunEntriesMatchRegQuery) {
  const std::string kRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  // The machine's key has a view for 64-bit and one for 32-bit programs, and
  // Windows starts the entries of both at logon: both are listed.
  const ScopedRegValue user("HKCU\\" + kRun, "KorvaneUserProbe", "C:\\probe\\user.exe /quiet", "");
  const ScopedRegValue view64("HKLM\\" + kRun, "KorvaneView64Probe", "C:\\probe\\view64.exe", "/reg:64");
  const ScopedRegValue view32("HKLM\\" + kRun, "KorvaneView32Probe", "C:\\probe\\view32.exe", "/reg:32");
  ASSERT_TRUE(user.added() && view64.added() && view32.added()) << "reg.exe add failed";

  const std::vector<AutoRunEntry> user_runs = native_->software->UserRuns();
  const AutoRunEntry* user_probe = FindRun(user_runs, "KorvaneUserProbe");
  ASSERT_NE(user_probe, nullptr);
  EXPECT_EQ(user_probe->command, "C:\\probe\\user.exe /quiet");
  for (const AutoRunEntry& run : user_runs) EXPECT_EQ(RegQuery("HKCU\\" + kRun, run.name), run.command) << run.name;

  const std::vector<AutoRunEntry> machine_runs = native_->software->MachineRuns();
  const AutoRunEntry* probe64 = FindRun(machine_runs, "KorvaneView64Probe");
  const AutoRunEntry* probe32 = FindRun(machine_runs, "KorvaneView32Probe");
  ASSERT_NE(probe64, nullptr);
  ASSERT_NE(probe32, nullptr);
  EXPECT_EQ(probe64->command, "C:\\probe\\view64.exe");
  EXPECT_EQ(probe32->command, "C:\\probe\\view32.exe");
  for (const AutoRunEntry& run : machine_runs) {
    const auto in64 = RegQuery("HKLM\\" + kRun, run.name, "/reg:64");
    const auto in32 = RegQuery("HKLM\\" + kRun, run.name, "/reg:32");
    EXPECT_TRUE(in64 == run.command || in32 == run.command) << run.name;
  }
}

TEST_F(WindowsBackendTest, SixtyFourBitBuildIsOnSixtyFourBitWindows) {
  // A 64-bit process is not under WOW64, yet the system is 64-bit.
  EXPECT_EQ(WindowsIs64BitOS(), sizeof(void*) == 8);
  // ... and "Is Wow64" tells the truth about the process: not emulated.
  if (sizeof(void*) == 8) {
    EXPECT_FALSE(native_->identity->IsWow64());
  }
}

TEST_F(WindowsBackendTest, DrivesAreTheOnesWineMaps) {
  // Wine's mount manager records each drive it maps as "\DosDevices\X:".
  const std::optional<std::string> devices = testing::CaptureOutput("reg.exe query HKLM\\System\\MountedDevices");
  ASSERT_TRUE(devices.has_value());
  std::set<std::string> mapped;
  const std::string marker = "\\DosDevices\\";
  for (size_t pos = devices->find(marker); pos != std::string::npos; pos = devices->find(marker, pos + 1)) {
    mapped.insert(devices->substr(pos + marker.size(), 2));
  }
  std::set<std::string> listed;
  for (const DriveEntry& drive : native_->drives->Drives()) listed.insert(drive.entry);
  EXPECT_EQ(listed, mapped);
  ASSERT_TRUE(listed.count("C:"));
  EXPECT_TRUE(native_->drives->Space("C:").has_value());
  const std::optional<VolumeInformation> volume = native_->drives->Volume("C:");
  ASSERT_TRUE(volume.has_value());
  EXPECT_FALSE(volume->file_system.empty());
}

TEST_F(WindowsBackendTest, InterfacesAreTheAdaptersOfTheIpHelper) {
  ULONG size = 0;
  GetAdaptersAddresses(AF_INET, 0, nullptr, nullptr, &size);
  std::vector<BYTE> buffer(size);
  auto* adapters = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data());
  ASSERT_EQ(GetAdaptersAddresses(AF_INET, 0, nullptr, adapters, &size), static_cast<ULONG>(ERROR_SUCCESS));
  std::multiset<std::string> expected;
  for (const IP_ADAPTER_ADDRESSES* a = adapters; a != nullptr; a = a->Next) {
    for (const IP_ADAPTER_UNICAST_ADDRESS* u = a->FirstUnicastAddress; u != nullptr; u = u->Next) {
      const auto* in = reinterpret_cast<const sockaddr_in*>(u->Address.lpSockaddr);
      expected.insert(DottedIpv4(in->sin_addr.s_addr));
    }
  }
  const auto interfaces = native_->network->Ipv4Interfaces();
  ASSERT_TRUE(interfaces.has_value());
  std::multiset<std::string> listed;
  for (const Ipv4InterfaceAddress& entry : *interfaces) listed.insert(DottedIpv4(entry.address));
  EXPECT_EQ(listed, expected);
  EXPECT_TRUE(listed.count("127.0.0.1"));
}

TEST_F(WindowsBackendTest, DnsServersAreThoseOfTheHostResolver) {
  std::vector<Ipv4> expected;
  for (const std::string& line : testing::TextFileLines("Z:/etc/resolv.conf")) {
    if (line.rfind("nameserver", 0) != 0) continue;
    const size_t start = line.find_first_not_of(" \t", 10);
    if (start == std::string::npos) continue;
    const std::string text = line.substr(start, line.find_first_of(" \t", start) - start);
    if (const std::optional<Ipv4> address = ParseDottedIpv4(text)) expected.push_back(*address);
  }
  if (expected.empty()) GTEST_SKIP() << "the host has no IPv4 name server";
  EXPECT_EQ(native_->network->DnsServers(), expected);
}

TEST_F(WindowsBackendTest, EnvironmentBlockHoldsWhatTheProcessSet) {
  // Set through the wide call: "vért Ж", whose Ж no ANSI code page of the
  // West holds, must come back as the same UTF-8.
  ASSERT_TRUE(SetEnvironmentVariableW(L"KORVANE_PROBE", L"v\u00e9rt \u0416"));
  const std::vector<std::string> entries = native_->software->EnvironmentEntries();
  SetEnvironmentVariableW(L"KORVANE_PROBE", nullptr);
  const auto probe = std::find_if(entries.begin(), entries.end(),
                                  [](const std::string& e) { return e.rfind("KORVANE_PROBE=", 0) == 0; });
  ASSERT_NE(probe, entries.end());
  EXPECT_EQ(*probe, "KORVANE_PROBE=v\xC3\xA9rt \xD0\x96");
}

TEST_F(WindowsBackendTest, FoldersAndFontsOfThePrefix) {
  const char* windir = std::getenv("windir");
  ASSERT_NE(windir, nullptr);
  EXPECT_EQ(native_->folders->FolderPath(SystemFolder::kWindows), windir);
  const std::vector<std::string> fonts = native_->fonts->FontFamilies();
  // Wine's own fonts were copied into the prefix.
  EXPECT_NE(std::find(fonts.begin(), fonts.end(), "Marlett"), fonts.end());
}

TEST_F(WindowsBackendTest, ReportFileIsInTheAnsiCodePageWithCrLf) {
  if (GetACP() != 1252) GTEST_SKIP() << "the prefix's ANSI code page is not 1252";
  testing::ScopedReportEnvironment env;
  CodeSet::InitFromLocale();
  EXPECT_EQ(CodeSet::Name(), "CP1252");
  testing::TempDir dir;
  testing::FakePlatform fake;
  fake.identity->computer_name = "Caf\u00e9 \u0416";  // é is in the code page, Ж is not
  testing::RecordingNotifier notifier;
  ExportToTextFile(dir.File("r.txt"), fake.platform, notifier);
  const std::string text = testing::ReadFile(dir.File("r.txt"));
  EXPECT_NE(text.find("Computer Name: Caf\xE9 ?\r\n"), std::string::npos);
  // Every line break is CR LF.
  for (size_t pos = text.find('\n'); pos != std::string::npos; pos = text.find('\n', pos + 1)) {
    ASSERT_GT(pos, 0u);
    ASSERT_EQ(text[pos - 1], '\r') << "at byte " << pos;
  }
}

TEST_F(WindowsBackendTest, SmbiosSectionsAreFilledFromWinesFirmwareTable) {
  const SmbiosTable firmware = ReadFirmwareSmbiosTable();
  ASSERT_EQ(firmware.unavailable, SmbiosTableUnavailable::kNone) << firmware.detail;
  ASSERT_FALSE(firmware.raw.SMBIOSTableData.empty());
  // WMI hands out the same table where it has one; the source falls back to
  // the firmware query where it answers without data (Wine's class has no
  // "Size", so its table reads as empty).
  const SmbiosTable wmi = ReadWmiSmbiosTable(WmiTarget{});
  if (!wmi.raw.SMBIOSTableData.empty()) {
    EXPECT_EQ(wmi.raw.SMBIOSTableData, firmware.raw.SMBIOSTableData);
    EXPECT_EQ(wmi.raw.DmiRevision, firmware.raw.DmiRevision);
  }
  RecordProperty("wmi_table_bytes", static_cast<int>(wmi.raw.SMBIOSTableData.size()));
  const SmbiosTable table = native_->smbios->ReadTable();
  EXPECT_EQ(table.raw.SMBIOSTableData, firmware.raw.SMBIOSTableData);
  EXPECT_EQ(table.raw.SMBIOSMajorVersion, firmware.raw.SMBIOSMajorVersion);
  EXPECT_EQ(table.raw.SMBIOSMinorVersion, firmware.raw.SMBIOSMinorVersion);

  testing::ScopedReportEnvironment env;
  testing::FakePlatform fake;
  fake.smbios->table = table;
  const std::vector<std::string> lines = testing::SectionLines(GetSystemInfo, fake.platform);
  const auto uuid =
      std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("UUID: ", 0) == 0; });
  ASSERT_NE(uuid, lines.end());
  EXPECT_EQ(uuid->size(), 6u + 32u) << *uuid;
}

}  // namespace
}  // namespace korvane
