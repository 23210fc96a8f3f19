#pragma once
// Device sources whose lists are set by the test. Each starts as "not
// available", as the platform's own defaults do.

#include "platform/batteries.h"
#include "platform/graphics.h"
#include "platform/monitors.h"
#include "platform/pci_devices.h"
#include "platform/sensors.h"
#include "platform/storage_devices.h"
#include "platform/usb_devices.h"

namespace korvane::testing {

// A fake whose one list is the member `list`.
#define KORVANE_FAKE_DEVICE_SOURCE(Fake, Interface, Item, Method) \
  struct Fake : Interface {                                       \
    DeviceList<Item> list;                                        \
    DeviceList<Item> Method() const override { return list; }     \
  };

KORVANE_FAKE_DEVICE_SOURCE(FakeStorageDeviceSource, StorageDeviceSource, StorageDevice, StorageDevices)
KORVANE_FAKE_DEVICE_SOURCE(FakeGraphicsSource, GraphicsSource, GraphicsAdapter, GraphicsAdapters)
KORVANE_FAKE_DEVICE_SOURCE(FakeMonitorSource, MonitorSource, MonitorOutput, MonitorOutputs)
KORVANE_FAKE_DEVICE_SOURCE(FakePciDeviceSource, PciDeviceSource, PciDevice, PciDevices)
KORVANE_FAKE_DEVICE_SOURCE(FakeUsbDeviceSource, UsbDeviceSource, UsbDevice, UsbDevices)
KORVANE_FAKE_DEVICE_SOURCE(FakeSensorSource, SensorSource, SensorReading, Sensors)
KORVANE_FAKE_DEVICE_SOURCE(FakeBatterySource, BatterySource, BatteryHealth, Batteries)

#undef KORVANE_FAKE_DEVICE_SOURCE

}  // namespace korvane::testing
