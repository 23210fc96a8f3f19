#pragma once
// Every source of system values the report reads, one narrow interface per
// kind of value. A back end (Linux, or a fake in tests) fills in all of them.

#include <memory>

#include "platform/batteries.h"
#include "platform/cpu.h"
#include "platform/desktop.h"
#include "platform/drives.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/identity.h"
#include "platform/locale_info.h"
#include "platform/memory.h"
#include "platform/monitors.h"
#include "platform/network.h"
#include "platform/pci_devices.h"
#include "platform/power.h"
#include "platform/printers.h"
#include "platform/sensors.h"
#include "platform/software.h"
#include "platform/source_remarks.h"
#include "platform/virtualization.h"
#include "platform/storage_devices.h"
#include "platform/usb_devices.h"
#include "platform/window_list.h"
#include "smbios/smbios_table_source.h"

namespace korvane {

struct Platform {
  std::unique_ptr<IdentitySource> identity;
  std::unique_ptr<CpuSource> cpu;
  std::unique_ptr<MemorySource> memory;
  std::unique_ptr<NetworkSource> network;
  std::unique_ptr<DriveSource> drives;
  std::unique_ptr<DesktopSource> desktop;
  std::unique_ptr<LocaleSource> locale;
  std::unique_ptr<FolderSource> folders;
  std::unique_ptr<PrinterSource> printers;
  std::unique_ptr<PowerSource> power;
  std::unique_ptr<SoftwareSource> software;
  std::unique_ptr<WindowListSource> windows;
  std::unique_ptr<FontSource> fonts;
  std::unique_ptr<SmbiosTableSource> smbios;
  // Remarks of the sources above, when the back end makes any.
  std::shared_ptr<SourceRemarks> remarks;
  std::unique_ptr<VirtualizationSource> virtualization;
  // The device sources start as the base interfaces, which report their
  // lists as not available: a back end or a test replaces those it has.
  std::unique_ptr<StorageDeviceSource> storage_devices = std::make_unique<StorageDeviceSource>();
  std::unique_ptr<GraphicsSource> graphics = std::make_unique<GraphicsSource>();
  std::unique_ptr<MonitorSource> monitors = std::make_unique<MonitorSource>();
  std::unique_ptr<PciDeviceSource> pci_devices = std::make_unique<PciDeviceSource>();
  std::unique_ptr<UsbDeviceSource> usb_devices = std::make_unique<UsbDeviceSource>();
  std::unique_ptr<SensorSource> sensors = std::make_unique<SensorSource>();
  std::unique_ptr<BatterySource> batteries = std::make_unique<BatterySource>();
};

// The back end of the system the program runs on.
std::unique_ptr<Platform> MakeNativePlatform();

}  // namespace korvane
