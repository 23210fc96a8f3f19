// The interface records, name servers and virtualisation evidence of the
// Windows back end under Wine: what Wine has, compared with the other ways
// Windows tells the same, and registry values the test writes itself.

#include <gtest/gtest.h>
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ipv4_text.h"
#include "platform/windows/identity/virtualization_windows.h"
#include "platform/windows/network/network_windows.h"
#include "platform/windows/wine_tools.h"
#include "platform/x86/cpuid.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

bool IsAddressText(const std::string& text) {
  in6_addr v6{};
  in_addr v4{};
  const std::string bare = text.substr(0, text.find('%'));
  return inet_pton(AF_INET, bare.c_str(), &v4) == 1 || inet_pton(AF_INET6, bare.c_str(), &v6) == 1;
}

TEST(WindowsInterfaceRecordsTest, EveryAdapterWithItsAddresses) {
  if (!testing::WinePrefixFolder()) GTEST_SKIP() << "compares with what Wine has";
  const WindowsNetworkSource network;
  const auto records = network.Interfaces();
  ASSERT_TRUE(records.has_value());
  ASSERT_FALSE(records->empty());
  for (const NetworkInterface& r : *records) {
    std::printf("interface %u \"%s\" (%s) mtu %u admin %d up %d loopback %d\n", r.index, r.name.c_str(),
                r.description.c_str(), r.mtu.value_or(0), r.admin_up, r.up, r.loopback);
    for (const InterfaceAddress& a : r.addresses) std::printf("  %s/%u\n", a.address.c_str(), a.prefix_length);
    EXPECT_FALSE(r.name.empty());
    for (const InterfaceAddress& a : r.addresses) EXPECT_TRUE(IsAddressText(a.address)) << a.address;
    EXPECT_TRUE(std::is_partitioned(r.addresses.begin(), r.addresses.end(), [](const InterfaceAddress& a) {
      return a.family == AddressFamily::kIpv4;
    })) << r.name;
  }
  EXPECT_TRUE(std::is_sorted(records->begin(), records->end(),
                             [](const NetworkInterface& a, const NetworkInterface& b) { return a.index < b.index; }));

  // Loopback is there, with its address and without a hardware address.
  const auto loopback = std::find_if(records->begin(), records->end(), [](const auto& r) { return r.loopback; });
  ASSERT_NE(loopback, records->end());
  EXPECT_EQ(loopback->mac, std::nullopt);
  EXPECT_NE(std::find(loopback->addresses.begin(), loopback->addresses.end(),
                      InterfaceAddress{AddressFamily::kIpv4, "127.0.0.1", 8}),
            loopback->addresses.end());

  // Every IPv4 address of the Winsock list is held by one of the records.
  const auto ipv4 = network.Ipv4Interfaces();
  ASSERT_TRUE(ipv4.has_value());
  for (const Ipv4InterfaceAddress& address : *ipv4) {
    const std::string text = DottedIpv4(address.address);
    const bool held = std::any_of(records->begin(), records->end(), [&](const NetworkInterface& r) {
      return std::any_of(r.addresses.begin(), r.addresses.end(), [&](const auto& a) { return a.address == text; });
    });
    EXPECT_TRUE(held) << text;
  }
}

TEST(WindowsInterfaceRecordsTest, NameServersAreAddresses) {
  if (!testing::WinePrefixFolder()) GTEST_SKIP() << "compares with what Wine has";
  const std::vector<std::string> servers = WindowsNetworkSource().DnsServerAddresses();
  for (const std::string& s : servers) {
    std::printf("name server %s\n", s.c_str());
    EXPECT_TRUE(IsAddressText(s)) << s;
    EXPECT_EQ(std::count(servers.begin(), servers.end(), s), 1) << s;
  }
}

// A registry key of the test's own under HKEY_CURRENT_USER, removed with
// everything below it on every path.
class ScratchKey {
 public:
  ScratchKey() : path_("Software\\KorvaneTest-" + std::to_string(GetCurrentProcessId())) {}
  ~ScratchKey() { RegDeleteTreeW(HKEY_CURRENT_USER, Utf8ToWide(path_).c_str()); }
  ScratchKey(const ScratchKey&) = delete;
  ScratchKey& operator=(const ScratchKey&) = delete;
  std::string Path(const std::string& below) const { return path_ + "\\" + below; }
  // Writes a REG_SZ (one text) or REG_MULTI_SZ (several) value.
  bool Set(const std::string& below, const char* name, const std::vector<std::wstring>& texts, DWORD type) const {
    std::wstring data;
    for (const std::wstring& t : texts) data += t + L'\0';
    if (type == REG_MULTI_SZ) data += L'\0';
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, Utf8ToWide(Path(below)).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
      return false;
    }
    const LONG rc = RegSetValueExW(key, Utf8ToWide(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                                   static_cast<DWORD>(data.size() * sizeof(wchar_t)));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
  }

 private:
  std::string path_;
};

// A VirtualBox guest as its registry shows it: the BIOS key of Windows 8 and
// later for some strings, SystemInformation for the rest, and the BIOS
// version list.
TEST(WindowsVirtualizationSourceTest, FirmwareStringsFromTheRegistry) {
  const ScratchKey scratch;
  ASSERT_TRUE(scratch.Set("BIOS", "BIOSVendor", {L"innotek GmbH"}, REG_SZ));
  ASSERT_TRUE(scratch.Set("BIOS", "BIOSVersion", {L"VirtualBox"}, REG_SZ));
  ASSERT_TRUE(scratch.Set("BIOS", "SystemProductName", {L"VirtualBox"}, REG_SZ));
  ASSERT_TRUE(scratch.Set("BIOS", "BaseBoardManufacturer", {L"Oracle Corporation"}, REG_SZ));
  ASSERT_TRUE(scratch.Set("BIOS", "SystemVersion", {L"1.2"}, REG_SZ));
  ASSERT_TRUE(scratch.Set("Info", "SystemManufacturer", {L"innotek GmbH"}, REG_SZ));
  ASSERT_TRUE(scratch.Set("Info", "SystemProductName", {L"not read: the BIOS key has it"}, REG_SZ));
  ASSERT_TRUE(scratch.Set("System", "SystemBiosVersion", {L"VBOX   - 1", L"Default System BIOS"}, REG_MULTI_SZ));

  FirmwareRegistryKeys keys;
  keys.root = HKEY_CURRENT_USER;
  keys.bios = scratch.Path("BIOS");
  keys.system = scratch.Path("System");
  keys.system_information = scratch.Path("Info");
  const CpuidHypervisorEvidence cpuid{true, "KVMKVMKVM", "", false};
  const VirtualizationEvidence e = WindowsVirtualizationSource(keys, [&] { return cpuid; }).Evidence();
  EXPECT_EQ(e.cpuid.vendor, "KVMKVMKVM");
  EXPECT_EQ(e.firmware.sys_vendor, "innotek GmbH");
  EXPECT_EQ(e.firmware.product_name, "VirtualBox");
  EXPECT_EQ(e.firmware.product_version, "1.2");
  EXPECT_EQ(e.firmware.bios_vendor, "innotek GmbH");
  EXPECT_EQ(e.firmware.bios_version, "VirtualBox");
  EXPECT_EQ(e.firmware.board_vendor, "Oracle Corporation");
  EXPECT_EQ(e.system_bios_versions, (std::vector<std::string>{"VBOX   - 1", "Default System BIOS"}));

  // Keys that do not exist leave everything empty but the processor's word.
  keys.bios = keys.system = keys.system_information = scratch.Path("missing");
  const VirtualizationEvidence none = WindowsVirtualizationSource(keys, [&] { return cpuid; }).Evidence();
  EXPECT_EQ(none.firmware.sys_vendor, "");
  EXPECT_TRUE(none.system_bios_versions.empty());
  EXPECT_TRUE(none.cpuid.hypervisor_bit);
}

// The machine's own keys, whatever Wine keeps in them; the processor's
// leaves are read as on Linux.
TEST(WindowsVirtualizationSourceTest, WhatThisPrefixHas) {
  const VirtualizationEvidence e = WindowsVirtualizationSource().Evidence();
  std::printf("cpuid bit %d vendor \"%s\"; sys_vendor \"%s\" product \"%s\" bios \"%s\"\n", e.cpuid.hypervisor_bit,
              e.cpuid.vendor.c_str(), e.firmware.sys_vendor.c_str(), e.firmware.product_name.c_str(),
              e.firmware.bios_vendor.c_str());
  const CpuidHypervisorEvidence cpuid = ReadCpuidHypervisor();
  EXPECT_EQ(e.cpuid.hypervisor_bit, cpuid.hypervisor_bit);
  EXPECT_EQ(e.cpuid.vendor, cpuid.vendor);
}

}  // namespace
}  // namespace korvane
