#include "fakes/fake_platform.h"

namespace korvane::testing {
namespace {

template <typename Fake, typename Interface>
Fake* Install(std::unique_ptr<Interface>& slot) {
  auto fake = std::make_unique<Fake>();
  Fake* raw = fake.get();
  slot = std::move(fake);
  return raw;
}

}  // namespace

FakePlatform::FakePlatform()
    : identity(Install<FakeIdentitySource>(platform.identity)),
      cpu(Install<FakeCpuSource>(platform.cpu)),
      memory(Install<FakeMemorySource>(platform.memory)),
      network(Install<FakeNetworkSource>(platform.network)),
      drives(Install<FakeDriveSource>(platform.drives)),
      desktop(Install<FakeDesktopSource>(platform.desktop)),
      locale(Install<FakeLocaleSource>(platform.locale)),
      folders(Install<FakeFolderSource>(platform.folders)),
      printers(Install<FakePrinterSource>(platform.printers)),
      power(Install<FakePowerSource>(platform.power)),
      software(Install<FakeSoftwareSource>(platform.software)),
      windows(Install<FakeWindowListSource>(platform.windows)),
      fonts(Install<FakeFontSource>(platform.fonts)),
      smbios(Install<FakeSmbiosTableSource>(platform.smbios)),
      storage_devices(Install<FakeStorageDeviceSource>(platform.storage_devices)),
      graphics(Install<FakeGraphicsSource>(platform.graphics)),
      monitors(Install<FakeMonitorSource>(platform.monitors)),
      pci_devices(Install<FakePciDeviceSource>(platform.pci_devices)),
      usb_devices(Install<FakeUsbDeviceSource>(platform.usb_devices)),
      sensors(Install<FakeSensorSource>(platform.sensors)),
      batteries(Install<FakeBatterySource>(platform.batteries)) {}

}  // namespace korvane::testing
