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

// The fake machine's interfaces: loopback, a wired link that is up with an
// address of each family, and a wireless link that is switched off.
// Addresses from the documentation ranges (RFC 5737, RFC 3849, RFC 7042).
std::vector<NetworkInterface> FakeInterfaces() {
  NetworkInterface lo;
  lo.name = "lo";
  lo.index = 1;
  lo.admin_up = lo.up = lo.loopback = true;
  lo.mtu = 65536;
  lo.addresses = {{AddressFamily::kIpv4, "127.0.0.1", 8}, {AddressFamily::kIpv6, "::1", 128}};
  NetworkInterface eth0;
  eth0.name = "eth0";
  eth0.index = 2;
  eth0.mac = MacAddress{0x00, 0x00, 0x5E, 0x00, 0x53, 0x10};
  eth0.admin_up = eth0.up = true;
  eth0.mtu = 1500;
  eth0.addresses = {{AddressFamily::kIpv4, "192.0.2.10", 24},
                    {AddressFamily::kIpv6, "2001:db8::10", 64},
                    {AddressFamily::kIpv6, "fe80::200:5eff:fe00:5310", 64}};
  NetworkInterface wlan0;
  wlan0.name = "wlan0";
  wlan0.index = 3;
  wlan0.mac = MacAddress{0x00, 0x00, 0x5E, 0x00, 0x53, 0x20};
  wlan0.mtu = 1500;
  return {lo, eth0, wlan0};
}

OsIdentity FakeOsNames() {
  OsIdentity os;
  os.id = "debian";
  os.version_id = "12";
  os.pretty_name = "Debian GNU/Linux 12 (bookworm)";
  os.kernel_release = "6.1.0-18-amd64";
  os.kernel_version = "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)";
  os.machine = "x86_64";
  return os;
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
      virtualization(Install<FakeVirtualizationSource>(platform.virtualization)),
      storage_devices(Install<FakeStorageDeviceSource>(platform.storage_devices)),
      graphics(Install<FakeGraphicsSource>(platform.graphics)),
      monitors(Install<FakeMonitorSource>(platform.monitors)),
      pci_devices(Install<FakePciDeviceSource>(platform.pci_devices)),
      usb_devices(Install<FakeUsbDeviceSource>(platform.usb_devices)),
      sensors(Install<FakeSensorSource>(platform.sensors)),
      batteries(Install<FakeBatterySource>(platform.batteries)) {
  // Values no section prints yet, so that every report of the fake machine
  // stays as it is. The machine is hardware: no virtualisation evidence.
  identity->os_names = FakeOsNames();
  network->interface_records = FakeInterfaces();
  network->dns_server_addresses = {"192.0.2.53", "2001:db8::53"};
}

}  // namespace korvane::testing
