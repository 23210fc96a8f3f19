// The device sources against the system they run on, under Wine: each list
// is read through the real calls, printed (what Wine has), and compared with
// what Wine tells through other means: the display devices, the registry's
// device tree, the power status, its own disk devices.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "platform/windows/wine_tools.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

// Runs the native platform's device sources inside a Wine prefix and checks what they return,
// where it can against a second reading of the same hardware. The fixture makes the platform and
// skips the tests where there is no prefix. A list is printed before its checks, so the log shows
// what was found when one fails. What a machine holds is not known in advance, so the checks are
// mostly relations: counts that must agree or stay within a bound, names that must open, fields
// that must be set.
const char* ListStateName(DeviceListState state) {
  switch (state) {
    case DeviceListState::kNotAvailable:
      return "not available";
    case DeviceListState::kListed:
      return "listed";
    case DeviceListState::kUnreadable:
      return "unreadable";
  }
  return "?";
}

template <typename Item>
void PrintList(const char* what, const DeviceList<Item>& list) {
  std::printf("%s: %s, %zu\n", what, ListStateName(list.state), list.items.size());
}

// A dash keeps a missing value apart from an empty text in the log. The returned string lives to
// the end of the printf expression, so c_str() on it is valid there.
std::string Text(const std::optional<std::string>& value) { return value.value_or("-"); }

// The monitors that EnumDisplayDevices calls part of the desktop.
size_t ActiveDisplayMonitors() {
  size_t count = 0;
  DISPLAY_DEVICEW adapter{};
  adapter.cb = sizeof adapter;
  // The call returns zero past the last index. With nullptr it walks the adapters, and with an
  // adapter's name the monitors on that adapter.
  for (DWORD a = 0; EnumDisplayDevicesW(nullptr, a, &adapter, 0); ++a) {
    DISPLAY_DEVICEW monitor{};
    monitor.cb = sizeof monitor;
    for (DWORD m = 0; EnumDisplayDevicesW(adapter.DeviceName, m, &monitor, 0); ++m) {
      if ((monitor.StateFlags & DISPLAY_DEVICE_ACTIVE) != 0) ++count;
    }
  }
  return count;
}

// The device instances the registry's device tree holds for an enumerator
// ("PCI", "USB"): the keys two levels below Enum\<enumerator>.
size_t RegistryDeviceInstances(const std::string& enumerator) {
  const std::optional<std::string> output =
      testing::CaptureOutput("reg.exe query HKLM\\System\\CurrentControlSet\\Enum\\" + enumerator + " /s");
  // A query that did not run counts as zero instances, so the PCI comparison then holds only for
  // an empty list.
  if (!output) return 0;
  // reg.exe prints the root key's full name although the query uses HKLM. The trailing backslash
  // keeps the line of the enumerator key itself out of the count.
  const std::string prefix = "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Enum\\" + enumerator + "\\";
  size_t count = 0;
  size_t start = 0;
  while (start < output->size()) {
    size_t end = output->find('\n', start);
    // Takes the last line even without a newline; start then passes the end and the loop stops.
    if (end == std::string::npos) end = output->size();
    std::string line = output->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Compared without regard to letter case, as registry key names are; the indented value lines
    // do not match the prefix.
    if (line.size() > prefix.size() && _strnicmp(line.c_str(), prefix.c_str(), prefix.size()) == 0) {
      // For PCI, VEN_8086&DEV_A102\3&11583659&0&B8 has one backslash and counts; the device key
      // alone has none, and a subkey such as Device Parameters adds a second.
      const std::string rest = line.substr(prefix.size());
      // device\instance, nothing deeper (Device Parameters and the like)
      if (std::count(rest.begin(), rest.end(), '\\') == 1) ++count;
    }
    start = end + 1;
  }
  return count;
}

class DevicesUnderWineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::WinePrefixFolder()) GTEST_SKIP() << "these tests compare with a Wine prefix";
  }
  std::unique_ptr<Platform> native_ = MakeNativePlatform();
};

TEST_F(DevicesUnderWineTest, Disks) {
  const DeviceList<StorageDevice> disks = native_->storage_devices->StorageDevices();
  PrintList("disks", disks);
  for (const StorageDevice& disk : disks.items) {
    std::printf("  %s vendor %s model %s serial %s firmware %s transport %s size %llu health %d\n", disk.name.c_str(),
                Text(disk.vendor).c_str(), Text(disk.model).c_str(), Text(disk.serial).c_str(),
                Text(disk.firmware).c_str(), std::string(StorageTransportName(disk.transport)).c_str(),
                static_cast<unsigned long long>(disk.size_bytes.value_or(0)), static_cast<int>(disk.health.reading));
  }
  EXPECT_EQ(disks.state, DeviceListState::kListed);
  // Every disk the source names by number opens as that physical drive.
  for (const StorageDevice& disk : disks.items) {
    // rfind from position 0 tests the start of the name; a disk named another way is printed above
    // but not opened.
    if (disk.name.rfind("\\\\.\\PhysicalDrive", 0) != 0) continue;
    // Access 0 asks for neither reading nor writing, so the open needs no administrator rights.
    const HANDLE drive =
        CreateFileA(disk.name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(drive, INVALID_HANDLE_VALUE) << disk.name;
    if (drive != INVALID_HANDLE_VALUE) CloseHandle(drive);
  }
}

TEST_F(DevicesUnderWineTest, GraphicsAdapters) {
  const DeviceList<GraphicsAdapter> adapters = native_->graphics->GraphicsAdapters();
  PrintList("graphics", adapters);
  for (const GraphicsAdapter& adapter : adapters.items) {
    std::printf("  %s %s vendor %04x device %04x memory %llu driver %s\n", adapter.name.c_str(),
                Text(adapter.description).c_str(), adapter.ids.vendor_id.value_or(0), adapter.ids.device_id.value_or(0),
                static_cast<unsigned long long>(adapter.video_memory_bytes.value_or(0)),
                Text(adapter.driver_version).c_str());
  }
  // Without a display Wine's DXGI makes no factory (the list is unreadable);
  // what it must never do is list an adapter without its description.
  for (const GraphicsAdapter& adapter : adapters.items) EXPECT_TRUE(adapter.description.has_value()) << adapter.name;
}

TEST_F(DevicesUnderWineTest, Monitors) {
  const DeviceList<MonitorOutput> monitors = native_->monitors->MonitorOutputs();
  PrintList("monitors", monitors);
  size_t enabled = 0;
  for (const MonitorOutput& monitor : monitors.items) {
    std::printf("  %s status %d enabled %d edid %zu bytes\n", monitor.connector.c_str(),
                static_cast<int>(monitor.status), monitor.enabled ? static_cast<int>(*monitor.enabled) : -1,
                monitor.edid.size());
    if (monitor.enabled.value_or(false)) ++enabled;
    // EDID comes in blocks of 128 bytes; a monitor without one has length 0 and passes.
    EXPECT_EQ(monitor.edid.size() % 128, 0u) << monitor.connector;
  }
  EXPECT_EQ(monitors.state, DeviceListState::kListed);
  EXPECT_EQ(enabled, ActiveDisplayMonitors());
}

TEST_F(DevicesUnderWineTest, PciAndUsbDevicesAreThoseOfTheDeviceTree) {
  const DeviceList<PciDevice> pci = native_->pci_devices->PciDevices();
  PrintList("pci", pci);
  for (const PciDevice& device : pci.items) {
    std::printf("  %s %04x:%04x\n", device.address.c_str(), device.ids.vendor_id.value_or(0),
                device.ids.device_id.value_or(0));
  }
  const DeviceList<UsbDevice> usb = native_->usb_devices->UsbDevices();
  PrintList("usb", usb);
  for (const UsbDevice& device : usb.items) {
    std::printf("  %s %04x:%04x %s\n", device.port_path.c_str(), device.vendor_id.value_or(0),
                device.product_id.value_or(0), Text(device.product).c_str());
  }
  EXPECT_EQ(pci.state, DeviceListState::kListed);
  EXPECT_EQ(usb.state, DeviceListState::kListed);
  std::printf("registry: PCI %zu, USB %zu instances\n", RegistryDeviceInstances("PCI"), RegistryDeviceInstances("USB"));
  // An upper bound and not equality, since the registry can keep instances of devices that are no
  // longer present. The USB counts are only printed.
  EXPECT_LE(pci.items.size(), RegistryDeviceInstances("PCI"));
}

TEST_F(DevicesUnderWineTest, BatteriesAgreeWithThePowerStatus) {
  const DeviceList<BatteryHealth> batteries = native_->batteries->Batteries();
  PrintList("batteries", batteries);
  for (const BatteryHealth& battery : batteries.items) {
    std::printf("  %s %s %s\n", battery.name.c_str(), Text(battery.manufacturer).c_str(), Text(battery.model).c_str());
  }
  EXPECT_EQ(batteries.state, DeviceListState::kListed);
  SYSTEM_POWER_STATUS status{};
  ASSERT_TRUE(GetSystemPowerStatus(&status));
  std::printf("power status: battery flag %u\n", status.BatteryFlag);
  // 128 is the flag for no system battery. With another value nothing is claimed about the number
  // of batteries.
  if (status.BatteryFlag == 128) {
    EXPECT_TRUE(batteries.items.empty()) << "Wine says the system has no battery";
  }
}

TEST_F(DevicesUnderWineTest, SensorsAreNotAvailable) {
  // The state has to say that sensors are not offered here, which is neither a failed read nor an
  // empty list.
  EXPECT_EQ(native_->sensors->Sensors().state, DeviceListState::kNotAvailable);
}

}  // namespace
}  // namespace korvane
