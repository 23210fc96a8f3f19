// The Windows back end of every platform interface.

#include <memory>

#include "platform/platform.h"
#include "platform/windows/cpu/cpu_windows.h"
#include "platform/windows/desktop/desktop_windows.h"
#include "platform/windows/storage/drives_windows.h"
#include "platform/windows/settings/folders_windows.h"
#include "platform/windows/desktop/fonts_windows.h"
#include "platform/windows/identity/identity_windows.h"
#include "platform/windows/identity/virtualization_windows.h"
#include "platform/windows/settings/locale_info_windows.h"
#include "platform/windows/memory/memory_windows.h"
#include "platform/windows/network/network_windows.h"
#include "platform/windows/power/power_windows.h"
#include "platform/windows/printers/printers_windows.h"
#include "platform/windows/firmware/smbios_table_windows.h"
#include "platform/windows/software/software_windows.h"
#include "platform/windows/support/source_remarks_windows.h"
#include "platform/windows/desktop/window_list_windows.h"
#include "platform/windows/storage/storage_devices_windows.h"
#include "platform/windows/display/graphics_windows.h"
#include "platform/windows/display/monitors_windows.h"
#include "platform/windows/buses/pci_devices_windows.h"
#include "platform/windows/buses/usb_devices_windows.h"
#include "platform/windows/sensors/sensors_windows.h"
#include "platform/windows/power/batteries_windows.h"

namespace korvane {

// Builds the Platform that the rest of the program works with, putting a Windows source into each
// slot. The sources made here belong to the Platform through their unique_ptr, so they live as
// long as it does, and an exception part way releases those already made. A new platform interface
// needs its line here, or its slot keeps whatever Platform's constructor gave it.
std::unique_ptr<Platform> MakeNativePlatform() {
  auto platform = std::make_unique<Platform>();
  platform->identity = std::make_unique<WindowsIdentitySource>();
  platform->cpu = std::make_unique<WindowsCpuSource>();
  platform->memory = std::make_unique<WindowsMemorySource>();
  platform->network = std::make_unique<WindowsNetworkSource>();
  platform->drives = std::make_unique<WindowsDriveSource>();
  platform->desktop = std::make_unique<WindowsDesktopSource>();
  // This constructor already reads the regional settings, so Regional() keeps answering with the
  // values of this moment, while Locale() asks Windows at each call.
  platform->locale = std::make_unique<WindowsLocaleSource>();
  platform->folders = std::make_unique<WindowsFolderSource>();
  platform->printers = std::make_unique<WindowsPrinterSource>();
  platform->power = std::make_unique<WindowsPowerSource>();
  platform->software = std::make_unique<WindowsSoftwareSource>();
  // The list of open windows, not something about the system of that name.
  platform->windows = std::make_unique<WindowsWindowListSource>();
  platform->fonts = std::make_unique<WindowsFontSource>();
  platform->smbios = std::make_unique<WindowsSmbiosTableSource>();
  platform->storage_devices = std::make_unique<WindowsStorageDeviceSource>();
  platform->graphics = std::make_unique<WindowsGraphicsSource>();
  platform->monitors = std::make_unique<WindowsMonitorSource>();
  platform->pci_devices = std::make_unique<WindowsPciDeviceSource>();
  platform->usb_devices = std::make_unique<WindowsUsbDeviceSource>();
  // This source always answers kNotAvailable. It is still installed, so that callers get a stated
  // answer and not an empty slot.
  platform->sensors = std::make_unique<WindowsSensorSource>();
  // Made with the defaults: the system's device access and a deadline of 3000 ms for each battery.
  platform->batteries = std::make_unique<WindowsBatterySource>();
  // Not made here but fetched: the battery source adds its remarks through the same function while
  // it reads.
  platform->remarks = WindowsSourceRemarks();
  platform->virtualization = std::make_unique<WindowsVirtualizationSource>();
  return platform;
}

}  // namespace korvane
