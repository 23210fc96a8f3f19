/*
 * Describes one made-up computer by filling the device lists of a fake platform. Each list is
 * marked as listed and its items are replaced, so earlier contents are lost. Well-filled entries
 * stand beside sparse ones, which lets a report be checked with and without the optional details.
 * The identifying values are kept apart from the devices as a second copy, and the two must be
 * changed together.
 */
#include "report/devices/device_machine.h"

#include <fstream>
#include <iterator>

namespace korvane::testing {

// Binary mode keeps Windows from translating bytes that look like line ends. A file that cannot be
// opened gives an empty vector without an error, so a mistyped name looks like a monitor without
// EDID data.
std::vector<uint8_t> EdidFixtureBytes(const std::string& name) {
  std::ifstream in(std::string(KORVANE_FIXTURES_DIR) + "/edid/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::vector<std::string>& DeviceIdentifyingValues() {
  // The first seven repeat the serials and WWNs that AddDevices sets; a serial changed there but
  // not here leaves a check looking for text that cannot appear. The last two are not written out
  // in AddDevices.
  static const std::vector<std::string> kValues = {"S4EWNX0R123456",     "eui.0025388b91b2c3d4", "WD-WCC4N7XKQ111",
                                                   "0x50014ee2b5a1c2d3", "USBDISK-SER-889900",   "BATSER-44127",
                                                   "KBDSER-2201",        "007NTLEKA904",         "656904"};
  return kValues;
}

void AddDevices(FakePlatform& fake) {
  auto& disks = fake.storage_devices->list;
  disks.state = DeviceListState::kListed;
  StorageDevice nvme;
  nvme.name = "nvme0n1";
  nvme.model = "Samsung SSD 970 EVO Plus 1TB";
  nvme.serial = "S4EWNX0R123456";
  nvme.wwn = "eui.0025388b91b2c3d4";
  nvme.firmware = "2B2QEXM7";
  nvme.size_bytes = 1000204886016;
  nvme.logical_sector_bytes = 512;
  nvme.physical_sector_bytes = 512;
  nvme.transport = StorageTransport::kNvme;
  nvme.rotational = false;
  nvme.removable = false;
  nvme.health.reading = HealthReading::kRead;
  nvme.health.passed = true;
  nvme.health.temperature_celsius = 41;
  nvme.health.power_on_hours = 8123;
  nvme.health.power_cycles = 1532;
  nvme.health.critical_warning = 0;
  nvme.health.percentage_used = 7;
  nvme.health.available_spare = 100;
  nvme.health.available_spare_threshold = 10;
  nvme.health.media_errors = 0;
  nvme.health.unsafe_shutdowns = 61;
  // NVMe counts data units of 1000 blocks of 512 bytes, so 31415926 units are about 16.08 TB read,
  // and the 27182818 below about 13.92 TB written.
  nvme.health.data_units_read = 31415926;
  nvme.health.data_units_written = 27182818;
  StorageDevice sata;
  sata.name = "sda";
  sata.vendor = "ATA";
  sata.model = "WDC WD20EZRZ-00Z5HB0";
  sata.serial = "WD-WCC4N7XKQ111";
  sata.wwn = "0x50014ee2b5a1c2d3";
  sata.size_bytes = 2000398934016;
  sata.logical_sector_bytes = 512;
  // Unlike the NVMe disk, the two sector sizes differ here: eight logical sectors make one
  // physical sector.
  sata.physical_sector_bytes = 4096;
  sata.transport = StorageTransport::kSata;
  sata.rotational = true;
  sata.removable = false;
  // No health figures are set beside this state; it stands for a disk whose health cannot be read
  // without more rights.
  sata.health.reading = HealthReading::kNeedsRights;
  StorageDevice usb;
  usb.name = "sdb";
  usb.vendor = "SanDisk";
  usb.model = "Ultra";
  usb.serial = "USBDISK-SER-889900";
  // The stick has a size but no sector sizes, WWN or firmware, so those stay at their defaults.
  usb.size_bytes = 30752636928;
  usb.transport = StorageTransport::kUsb;
  usb.rotational = false;
  usb.removable = true;
  usb.health.reading = HealthReading::kNeedsRights;
  disks.items = {nvme, sata, usb};

  auto& gpus = fake.graphics->list;
  gpus.state = DeviceListState::kListed;
  GraphicsAdapter igpu;
  igpu.name = "card0";
  igpu.pci_address = "0000:00:02.0";
  // The braces fill the fields by position, so their order must follow the struct. The last value,
  // 0x030000, is the PCI class code of a VGA compatible controller and has to agree with the class
  // name below.
  igpu.ids = {0x8086, 0x3e92, 0x1043, 0x8694, 0x00, 0x030000};
  igpu.names.vendor = "Intel Corporation";
  igpu.names.device = "CoffeeLake-S GT2 [UHD Graphics 630]";
  igpu.names.class_name = "VGA compatible controller";
  igpu.driver = "i915";
  igpu.driver_version = "1.6.0";
  igpu.boot_adapter = true;
  GraphicsAdapter dgpu;
  dgpu.name = "card1";
  dgpu.pci_address = "0000:01:00.0";
  dgpu.ids = {0x1002, 0x73bf, 0x1002, 0x0e3a, 0xc1, 0x030000};
  dgpu.names.vendor = "Advanced Micro Devices, Inc. [AMD/ATI]";
  dgpu.names.device = "Navi 21 [Radeon RX 6800/6800 XT / 6900 XT]";
  dgpu.names.class_name = "VGA compatible controller";
  dgpu.driver = "amdgpu";
  // This is 16368 MiB, 16 MiB short of 16 GiB, so rounding to whole GiB shows. The first adapter
  // has no memory size at all.
  dgpu.video_memory_bytes = 17163091968;
  dgpu.boot_adapter = false;
  gpus.items = {igpu, dgpu};

  auto& monitors = fake.monitors->list;
  monitors.state = DeviceListState::kListed;
  // The names start with the adapters' names, card0 and card1. The disconnected connector has no
  // EDID bytes, while both connected ones load theirs from fixture files.
  monitors.items = {
      {"card0-DP-1", ConnectorStatus::kConnected, true, EdidFixtureBytes("04-gsm7756-hdr.bin")},
      {"card0-HDMI-A-1", ConnectorStatus::kConnected, true, EdidFixtureBytes("01-phlc18f-hdmi.bin")},
      {"card1-DP-2", ConnectorStatus::kDisconnected, false, {}},
  };

  auto& pci = fake.pci_devices->list;
  pci.state = DeviceListState::kListed;
  PciDevice sata_controller;
  sata_controller.address = "0000:00:17.0";
  // Class code 0x010601 reads as class 01 (storage), subclass 06 (SATA) and interface 01 (AHCI
  // 1.0), matching the names below.
  sata_controller.ids = {0x8086, 0xa352, 0x1043, 0x8694, 0x10, 0x010601};
  sata_controller.names.vendor = "Intel Corporation";
  sata_controller.names.device = "Cannon Lake PCH SATA AHCI Controller";
  sata_controller.names.class_name = "SATA controller";
  sata_controller.names.interface_name = "AHCI 1.0";
  sata_controller.driver = "ahci";
  PciDevice bridge;  // nothing but its address and registers known
  bridge.address = "0000:00:1c.0";
  bridge.ids.vendor_id = 0x8086;
  bridge.ids.device_id = 0xa33c;
  pci.items = {sata_controller, bridge};

  auto& usb_list = fake.usb_devices->list;
  usb_list.state = DeviceListState::kListed;
  UsbDevice keyboard;
  keyboard.port_path = "1-4";
  keyboard.bus_number = 1;
  keyboard.device_number = 3;
  keyboard.vendor_id = 0x046d;
  keyboard.product_id = 0xc31c;
  // USB releases are binary-coded decimal: 0x6400 is 64.00.
  keyboard.device_release = 0x6400;
  keyboard.vendor_name = "Logitech, Inc.";
  keyboard.product_name = "Keyboard K120";
  keyboard.manufacturer = "Logitech";
  keyboard.product = "USB Keyboard";
  keyboard.serial = "KBDSER-2201";
  // Low speed is the one USB rate with a fraction, so a whole-number format would lose the half.
  keyboard.speed_mbps = 1.5;
  keyboard.usb_version = "1.10";
  // Device class 0 means that each interface states its own class. Both interfaces below give 3,
  // Human Interface Device, but the second leaves out the name, so only its number is known.
  keyboard.device_class = 0;
  keyboard.driver = "usb";
  keyboard.interfaces = {{0, 3, 1, 1, "Human Interface Device", "usbhid"}, {1, 3, 0, 0, std::nullopt, "usbhid"}};
  UsbDevice hub;
  hub.port_path = "usb1";
  hub.bus_number = 1;
  hub.device_number = 1;
  hub.vendor_id = 0x1d6b;
  hub.product_id = 0x0002;
  hub.speed_mbps = 480;
  hub.device_class = 9;
  hub.class_name = "Hub";
  usb_list.items = {hub, keyboard};

  auto& sensors = fake.sensors->list;
  sensors.state = DeviceListState::kListed;
  // The fan and the voltage come from the same chip and device, so the channel name is needed to
  // tell them apart; the fan has no label either. Only the temperatures fill the last two numbers.
  sensors.items = {
      {"coretemp", "coretemp.0", "temp1", "Package id 0", SensorKind::kTemperature, 54.0, 84.0, 100.0},
      {"nvme", "0000:02:00.0", "temp1", "Composite", SensorKind::kTemperature, 41.85, 84.85, 84.85},
      {"nct6798", "nct6775.656", "fan2", std::nullopt, SensorKind::kFan, 1104.0, std::nullopt, std::nullopt},
      {"nct6798", "nct6775.656", "in0", "Vcore", SensorKind::kVoltage, 1.128, std::nullopt, std::nullopt},
  };

  auto& batteries = fake.batteries->list;
  batteries.state = DeviceListState::kListed;
  BatteryHealth battery;
  battery.name = "BAT0";
  battery.manufacturer = "SMP";
  battery.model = "5B10W13930";
  battery.serial = "BATSER-44127";
  battery.technology = "Li-poly";
  // The unit applies to the three capacities below: 57000000 microwatt-hours are 57 Wh.
  battery.capacity_unit = CapacityUnit::kMicrowattHours;
  battery.design_capacity = 57000000;
  battery.full_charge_capacity = 45030000;  // 79 % of the design: 21 % worn
  battery.remaining_capacity = 40000000;
  battery.cycle_count = 412;
  // The charge is relative to the full capacity, not the design: 40000000 / 45030000 is 88.8 %,
  // cut to 88. Against the design it would be 70 %.
  battery.charge_percent = 88;
  battery.state = BatteryState::kDischarging;
  battery.state_text = "Discharging";
  batteries.items = {battery};
}

}  // namespace korvane::testing
