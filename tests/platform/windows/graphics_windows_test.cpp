// Display adapters from an injected DXGI answer: ids, subsystem, memory and
// the driver's version; the software rasteriser left out; no dxgi.dll; the
// PCI address and driver service from the PCI function with the same ids.

#include <gtest/gtest.h>

#include <cwchar>

#include "platform/windows/display/graphics_windows.h"

namespace korvane {
namespace {

DxgiAdapterFacts Adapter(const wchar_t* description, UINT vendor, UINT device, UINT subsys, UINT revision,
                         SIZE_T memory, UINT flags = 0) {
  DxgiAdapterFacts facts;
  std::wcsncpy(facts.desc.Description, description, std::size(facts.desc.Description) - 1);
  facts.desc.VendorId = vendor;
  facts.desc.DeviceId = device;
  facts.desc.SubSysId = subsys;
  facts.desc.Revision = revision;
  facts.desc.DedicatedVideoMemory = memory;
  facts.desc.Flags = flags;
  return facts;
}

DeviceRecordLister NoPciFunctions() {
  return [] { return std::optional<std::vector<DeviceRecord>>(std::vector<DeviceRecord>{}); };
}

DeviceRecord PciFunction(const char* id, uint32_t bus, uint32_t address, const char* service) {
  DeviceRecord record;
  record.instance_id = std::string(id) + "\\4&1A2B3C4D&0&0008";
  record.hardware_ids = {id};
  record.bus_number = bus;
  record.address = address;
  record.service = service;
  return record;
}

TEST(WindowsGraphicsTest, AdaptersWithIdsMemoryAndDriverVersion) {
  DxgiAnswer answer;
  answer.state = DeviceListState::kListed;
  answer.adapters.push_back(Adapter(L"NVIDIA GeForce RTX 3060", 0x10DE, 0x2503, 0x397D1462, 0xA1, 3221225472));
  answer.adapters.back().driver_version =
      LARGE_INTEGER{.QuadPart = (int64_t{31} << 48) | (int64_t{0} << 32) | (int64_t{15} << 16) | 3640};
  answer.adapters.push_back(Adapter(L"Microsoft Basic Render Driver", 0x1414, 0x8C, 0, 0, 0));
  answer.adapters.push_back(Adapter(L"Some WARP", 0x1414, 0x1234, 0, 0, 0, DXGI_ADAPTER_FLAG_SOFTWARE));
  answer.adapters.push_back(Adapter(L"Intel(R) UHD Graphics 630", 0x8086, 0x3E92, 0, 2, 134217728));
  const DeviceList<GraphicsAdapter> list =
      WindowsGraphicsSource([&answer] { return answer; }, NoPciFunctions()).GraphicsAdapters();
  EXPECT_EQ(list.state, DeviceListState::kListed);
  ASSERT_EQ(list.items.size(), 2u);
  const GraphicsAdapter& nvidia = list.items[0];
  EXPECT_EQ(nvidia.name, "0");
  EXPECT_EQ(nvidia.description, "NVIDIA GeForce RTX 3060");
  EXPECT_EQ(nvidia.ids.vendor_id, 0x10DE);
  EXPECT_EQ(nvidia.ids.device_id, 0x2503);
  EXPECT_EQ(nvidia.ids.subsystem_vendor_id, 0x1462);
  EXPECT_EQ(nvidia.ids.subsystem_device_id, 0x397D);
  EXPECT_EQ(nvidia.ids.revision, 0xA1);
  EXPECT_EQ(nvidia.video_memory_bytes, 3221225472u);
  EXPECT_EQ(nvidia.driver_version, "31.0.15.3640");
  // The name is DXGI's index: the software adapters between keep theirs.
  const GraphicsAdapter& intel = list.items[1];
  EXPECT_EQ(intel.name, "3");
  EXPECT_FALSE(intel.ids.subsystem_vendor_id.has_value());
  EXPECT_FALSE(intel.driver_version.has_value());
  EXPECT_FALSE(intel.pci_address.has_value());
}

TEST(WindowsGraphicsTest, TheStateOfDxgiPassesThrough) {
  for (const DeviceListState state : {DeviceListState::kNotAvailable, DeviceListState::kUnreadable}) {
    const DeviceList<GraphicsAdapter> list = WindowsGraphicsSource(
                                                 [state] {
                                                   return DxgiAnswer{state, {}};
                                                 },
                                                 NoPciFunctions())
                                                 .GraphicsAdapters();
    EXPECT_EQ(list.state, state);
    EXPECT_TRUE(list.items.empty());
  }
}

// DXGI names no PCI function: the one function with the adapter's ids gives
// the address and the driver service; two cards of one model share the
// driver but neither can be told its address.
TEST(WindowsGraphicsTest, AddressAndDriverFromThePciFunctionWithTheSameIds) {
  DxgiAnswer answer;
  answer.state = DeviceListState::kListed;
  answer.adapters.push_back(Adapter(L"NVIDIA GeForce RTX 3060", 0x10DE, 0x2503, 0x397D1462, 0xA1, 3221225472));
  answer.adapters.push_back(Adapter(L"Intel(R) UHD Graphics 630", 0x8086, 0x3E92, 0, 2, 134217728));
  answer.adapters.push_back(Adapter(L"AMD Radeon Pro W6600", 0x1002, 0x73E3, 0x0E0D1002, 0, 2147483648U));
  answer.adapters.push_back(Adapter(L"AMD Radeon Pro W6600", 0x1002, 0x73E3, 0x0E0D1002, 0, 2147483648U));
  answer.adapters.push_back(Adapter(L"Matrox G200eW3", 0x102B, 0x0536, 0, 4, 16777216));
  const std::vector<DeviceRecord> functions = {
      PciFunction("PCI\\VEN_8086&DEV_A36D&SUBSYS_86941043&REV_10", 0, 0x140000, "USBXHCI"),
      PciFunction("PCI\\VEN_10DE&DEV_2503&SUBSYS_397D1462&REV_A1", 1, 0x0, "nvlddmkm"),
      PciFunction("PCI\\VEN_10DE&DEV_2503&SUBSYS_397D1462&REV_A1", 2, 0x0, "nvlddmkm"),  // another subsystem below
      PciFunction("PCI\\VEN_8086&DEV_3E92&SUBSYS_86941043&REV_02", 0, 0x20000, "igfx"),
      PciFunction("PCI\\VEN_1002&DEV_73E3&SUBSYS_0E0D1002&REV_00", 3, 0x0, "amdkmdag"),
      PciFunction("PCI\\VEN_1002&DEV_73E3&SUBSYS_0E0D1002&REV_00", 4, 0x0, "amdkmdag"),
  };
  std::vector<DeviceRecord> with_other_subsystem = functions;
  with_other_subsystem[2].hardware_ids = {"PCI\\VEN_10DE&DEV_2503&SUBSYS_12345678&REV_A1"};
  const DeviceList<GraphicsAdapter> list =
      WindowsGraphicsSource(
          [&answer] { return answer; },
          [&with_other_subsystem] { return std::optional<std::vector<DeviceRecord>>(with_other_subsystem); })
          .GraphicsAdapters();
  ASSERT_EQ(list.items.size(), 5u);
  const struct {
    std::optional<std::string> address;
    std::optional<std::string> driver;
  } kExpected[] = {
      {"0000:01:00.0", "nvlddmkm"},  // the subsystem tells the two functions apart
      {"0000:00:02.0", "igfx"},      // no subsystem from DXGI: vendor, device and revision
      {std::nullopt, "amdkmdag"},    // two of one model
      {std::nullopt, "amdkmdag"},   {std::nullopt, std::nullopt},  // no such function
  };
  for (size_t i = 0; i < list.items.size(); ++i) {
    EXPECT_EQ(list.items[i].pci_address, kExpected[i].address) << i;
    EXPECT_EQ(list.items[i].driver, kExpected[i].driver) << i;
  }
  // The PCI list unreadable: the adapters stay, without those facts.
  const DeviceList<GraphicsAdapter> unread =
      WindowsGraphicsSource([&answer] { return answer; }, [] { return std::optional<std::vector<DeviceRecord>>(); })
          .GraphicsAdapters();
  ASSERT_EQ(unread.items.size(), 5u);
  EXPECT_FALSE(unread.items[0].pci_address.has_value());
  EXPECT_FALSE(unread.items[0].driver.has_value());
}

}  // namespace
}  // namespace korvane
