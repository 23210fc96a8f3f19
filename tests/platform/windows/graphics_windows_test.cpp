// Display adapters from an injected DXGI answer: ids, subsystem, memory and
// the driver's version; the software rasteriser left out; no dxgi.dll.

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

TEST(WindowsGraphicsTest, AdaptersWithIdsMemoryAndDriverVersion) {
  DxgiAnswer answer;
  answer.state = DeviceListState::kListed;
  answer.adapters.push_back(Adapter(L"NVIDIA GeForce RTX 3060", 0x10DE, 0x2503, 0x397D1462, 0xA1, 3221225472));
  answer.adapters.back().driver_version =
      LARGE_INTEGER{.QuadPart = (int64_t{31} << 48) | (int64_t{0} << 32) | (int64_t{15} << 16) | 3640};
  answer.adapters.push_back(Adapter(L"Microsoft Basic Render Driver", 0x1414, 0x8C, 0, 0, 0));
  answer.adapters.push_back(Adapter(L"Some WARP", 0x1414, 0x1234, 0, 0, 0, DXGI_ADAPTER_FLAG_SOFTWARE));
  answer.adapters.push_back(Adapter(L"Intel(R) UHD Graphics 630", 0x8086, 0x3E92, 0, 2, 134217728));
  const DeviceList<GraphicsAdapter> list = WindowsGraphicsSource([&answer] { return answer; }).GraphicsAdapters();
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
    const DeviceList<GraphicsAdapter> list = WindowsGraphicsSource([state] {
                                               return DxgiAnswer{state, {}};
                                             }).GraphicsAdapters();
    EXPECT_EQ(list.state, state);
    EXPECT_TRUE(list.items.empty());
  }
}

}  // namespace
}  // namespace korvane
