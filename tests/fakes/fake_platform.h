/*
 * Bundles one fake per platform source, so that a test can pass `platform` to the code under test
 * and steer the answers through the pointers. The constructor creates each fake, moves it into its
 * slot and keeps the raw pointer.
 */
#pragma once
// A platform whose every value is set by the test.

#include <memory>

#include "fakes/fake_identity.h"
#include "fakes/fake_cpu.h"
#include "fakes/fake_devices.h"
#include "fakes/fake_memory.h"
#include "fakes/fake_network.h"
#include "fakes/fake_drives.h"
#include "fakes/fake_desktop.h"
#include "fakes/fake_locale_info.h"
#include "fakes/fake_folders.h"
#include "fakes/fake_printers.h"
#include "fakes/fake_power.h"
#include "fakes/fake_software.h"
#include "fakes/fake_window_list.h"
#include "fakes/fake_fonts.h"
#include "fakes/fake_smbios_table.h"
#include "fakes/fake_virtualization.h"
#include "platform/platform.h"

namespace korvane::testing {

// Owns a Platform of fakes and keeps typed pointers to them for the test.
struct FakePlatform {
  FakePlatform();
  // Must stay the first data member: members are initialised in order of declaration, and the
  // pointers below are set by filling the slots of this one. It owns the fakes, so replacing a
  // slot leaves the matching pointer dangling.
  Platform platform;
  FakeIdentitySource* identity;
  FakeCpuSource* cpu;
  FakeMemorySource* memory;
  FakeNetworkSource* network;
  FakeDriveSource* drives;
  FakeDesktopSource* desktop;
  FakeLocaleSource* locale;
  FakeFolderSource* folders;
  FakePrinterSource* printers;
  FakePowerSource* power;
  FakeSoftwareSource* software;
  FakeWindowListSource* windows;
  FakeFontSource* fonts;
  FakeSmbiosTableSource* smbios;
  FakeVirtualizationSource* virtualization;
  FakeStorageDeviceSource* storage_devices;
  FakeGraphicsSource* graphics;
  FakeMonitorSource* monitors;
  FakePciDeviceSource* pci_devices;
  FakeUsbDeviceSource* usb_devices;
  FakeSensorSource* sensors;
  FakeBatterySource* batteries;
};

}  // namespace korvane::testing
