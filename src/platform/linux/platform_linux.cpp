// The Linux back end: one source per kind of value.

#include "platform/linux/buses/pci_devices_linux.h"
#include "platform/linux/buses/usb_devices_linux.h"
#include "platform/linux/cpu/cpu_linux.h"
#include "platform/linux/display/graphics_linux.h"
#include "platform/linux/display/monitors_linux.h"
#include "platform/linux/power/batteries_linux.h"
#include "platform/linux/sensors/sensors_linux.h"
#include "platform/linux/storage/storage_devices_linux.h"
#include "platform/linux/desktop/desktop_linux.h"
#include "platform/linux/storage/drives_linux.h"
#include "platform/linux/settings/folders_linux.h"
#include "platform/linux/desktop/fonts_linux.h"
#include "platform/linux/identity/identity_linux.h"
#include "platform/linux/identity/virtualization_linux.h"
#include "platform/linux/settings/locale_info_linux.h"
#include "platform/linux/memory/memory_linux.h"
#include "platform/linux/network/network_linux.h"
#include "platform/linux/power/power_linux.h"
#include "platform/linux/printers/printers_linux.h"
#include "platform/linux/firmware/smbios_table_linux.h"
#include "platform/linux/software/software_linux.h"
#include "platform/linux/desktop/window_list_linux.h"
#include "platform/linux/desktop/x_display_linux.h"
#include "platform/platform.h"

namespace korvane {

// Fills a new Platform with the Linux sources and hands it to the caller, who owns it. No source
// is given another one, so the order of the assignments matters only for the X session, which has
// to exist before the desktop and the window list are made. The other sources are built with their
// default arguments.
std::unique_ptr<Platform> MakeNativePlatform() {
  auto platform = std::make_unique<Platform>();
  platform->identity = std::make_unique<LinuxIdentitySource>();
  platform->cpu = std::make_unique<LinuxCpuSource>();
  platform->memory = std::make_unique<LinuxMemorySource>();
  platform->network = std::make_unique<LinuxNetworkSource>();
  platform->drives = std::make_unique<LinuxDriveSource>();
  // One X connection for every X value of the process.
  auto display = std::make_shared<XDisplaySession>();
  // The session is shared by two owners, so it lives until the last of them lets go. It is passed
  // here without std::move because the window list below still needs the pointer; moving it here
  // would leave that source with an empty one.
  platform->desktop = std::make_unique<LinuxDesktopSource>(LinuxDesktopPaths{}, display);
  platform->locale = std::make_unique<LinuxLocaleSource>();
  platform->folders = std::make_unique<LinuxFolderSource>();
  platform->printers = std::make_unique<LinuxPrinterSource>();
  // Reads /sys/class/power_supply by default, as the battery source below does. This one sums up
  // all supplies in a single status, while the other lists each battery with its details; they
  // share no state.
  platform->power = std::make_unique<LinuxPowerSource>();
  platform->software = std::make_unique<LinuxSoftwareSource>();
  platform->windows = std::make_unique<LinuxWindowListSource>(display);
  platform->fonts = std::make_unique<LinuxFontSource>();
  platform->smbios = std::make_unique<LinuxSmbiosTableSource>();
  platform->virtualization = std::make_unique<LinuxVirtualizationSource>();
  platform->storage_devices = std::make_unique<LinuxStorageDeviceSource>();
  platform->graphics = std::make_unique<LinuxGraphicsSource>();
  platform->monitors = std::make_unique<LinuxMonitorSource>();
  platform->pci_devices = std::make_unique<LinuxPciDeviceSource>();
  platform->usb_devices = std::make_unique<LinuxUsbDeviceSource>();
  platform->sensors = std::make_unique<LinuxSensorSource>();
  platform->batteries = std::make_unique<LinuxBatterySource>();
  return platform;
}

}  // namespace korvane
