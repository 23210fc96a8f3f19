#pragma once
// A platform whose every value is set by the test.

#include <memory>
#include <string>

#include "platform/platform.h"

namespace korvane::testing {

struct FakeIdentitySource : IdentitySource {
  std::string computer_name = "TESTPC";
  std::string ComputerName() const override { return computer_name; }
};

struct FakeCpuSource : CpuSource {};
struct FakeMemorySource : MemorySource {};
struct FakeNetworkSource : NetworkSource {};
struct FakeDriveSource : DriveSource {};
struct FakeDesktopSource : DesktopSource {};
struct FakeLocaleSource : LocaleSource {};
struct FakeFolderSource : FolderSource {};
struct FakePrinterSource : PrinterSource {};
struct FakePowerSource : PowerSource {};
struct FakeSoftwareSource : SoftwareSource {};
struct FakeWindowListSource : WindowListSource {};
struct FakeFontSource : FontSource {};
struct FakeSmbiosTableSource : SmbiosTableSource {};

// Owns a Platform of fakes and keeps typed pointers to them for the test.
struct FakePlatform {
  FakePlatform();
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
};

}  // namespace korvane::testing
