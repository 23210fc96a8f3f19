/*
 * Holds the fixed list of report sections and ties each to the functions that write its body and,
 * for a few, start a slow source early. A row gives the title, the key, the writer and whether the
 * SMBIOS table is needed; the background start and the extra mark may be left out and then default
 * to none and false. Where a section needs two writers or two starts, a small lambda calls them in
 * turn. Positions in the list serve as section numbers elsewhere, so the order of rows is also the
 * order of the report.
 */
#include "report/section_table.h"

#include "report/devices/device_sections.h"
#include "report/sections/cpu_memory_sections.h"
#include "report/sections/desktop_sections.h"
#include "report/hardware/hardware_sections.h"
#include "report/sections/identity_sections.h"
#include "report/sections/network_drive_sections.h"
#include "report/sections/software_sections.h"

namespace korvane {
namespace {

// The sections whose values come from the X display start connecting
// before the first section is written.
void PrepareDisplay(const Platform& platform) { platform.desktop->PrepareDisplay(); }

}  // namespace

const std::array<ReportSection, kAllSectionCount>& ReportSections() {
  // Built on the first call and shared by later ones. The 36 default rows must stay ahead of the 7
  // extra ones. A new row needs its count raised in the header: too many rows do not compile,
  // while too few would leave blank sections at the end. The lambdas in the rows capture nothing,
  // which lets them convert to plain function pointers.
  static const std::array<ReportSection, kAllSectionCount> kSections = {{
      {"Computer ID", "computer_id",
       [](ReportContext& c) {
         // Both writers add to the same section, so the order of the calls is the order of their
         // lines.
         WriteComputerIdLines(c);
         GetOSInstalledDate(c);
       },
       false},
      {"OS Info", "os", WriteOsInfoLines, false},
      {"System Info", "system", GetSystemInfo, true},
      {"Base Board Info", "base_board", GetBaseBoardInfo, true},
      {"Enclosure Info", "enclosure", GetEnclosureInfo, true},
      {"BIOS Info", "bios",
       [](ReportContext& c) {
         // The summary takes its values from the platform's identity source and comes ahead of the
         // detailed BIOS part.
         WriteBiosSummaryLines(c);
         GetBIOSInfo(c);
       },
       true},
      {"CPU Info", "cpu",
       [](ReportContext& c) {
         // These lines come from the platform's cpu source, not from the SMBIOS table the row asks
         // for.
         WriteCpuInfoLines(c);
         GetProcessorInfo(c);
       },
       true},
      {"General CPU Info", "cpu_features", WriteGeneralCpuInfoLines, false},
      {"Memory Info", "memory", WriteMemoryInfoLines, false},
      {"Memory Device Information", "memory_devices", GetMemoryDeviceInfo, true},
      {"Memory Device Mapped Address Information", "memory_mapped_addresses", GetMemDeviceMappedInfo, true},
      {"Network Info", "network", WriteNetworkInfoLines, false},
      {"Drives Info", "drives", GetDriveInformation, false},
      {"Keyboard Stat", "keyboard", WriteKeyboardStatLines, false, PrepareDisplay},
      {"Date, Time and Localization Info", "locale", WriteLocaleLines, false},
      {"Screen Info", "screen", WriteScreenLines, false, PrepareDisplay},
      {"Mouse Info", "mouse", WriteMouseLines, false, PrepareDisplay},
      {"Built-in Pointing Device Information", "pointing_devices", GetPointingDeviceInfo, true},
      {"Port Connector Information", "port_connectors", GetPortConnectorInfo, true},
      {"System Slot Information", "system_slots", GetSystemSlotInfo, true},
      {"OnBoard System Information", "on_board_devices", GetOnBoardSystemInfo, true},
      {"Cooling Device Information", "cooling_devices", GetCoolingDeviceInfo, true},
      {"Temperature Probe Information", "temperature_probes", GetTempProbeInfo, true},
      {"Misc Info", "misc", WriteMiscLines, false,
       [](const Platform& p) {
         // A row has room for one start function, so the two sources this section needs are
         // started together here.
         p.desktop->PrepareMisc();
         // The keyboard, screen and mouse rows start this same source, so one report can ask for
         // it several times.
         p.desktop->PrepareDisplay();
       }},
      {"System Folders Info", "system_folders", WriteSystemFoldersLines, false},
      {"Printers Info", "printers", WritePrinterLines, false},
      {"APM Info", "power", getPowerStatus, false},
      {"Battery Information", "batteries", GetBatteryInfo, true},
      {"Installed Applications", "installed_applications", GetInstalledApps, false},
      {"Running Process", "running_process", WriteRunningProcessLines, false,
       [](const Platform& p) { p.windows->PrepareDisplay(); }},
      {"Environment Info", "environment", WriteEnvironmentLines, false},
      {"Machine Auto Runs", "machine_auto_runs", GetMachineRuns, false},
      {"User Auto Runs", "user_auto_runs", GetUserRuns, false},
      {"User Startup Folder", "user_startup_folder", GetUserStartupFolderFiles, false},
      {"Machine Startup Folder", "machine_startup_folder",
       [](ReportContext& c) {
         // The startup folder's files come first, then those of the second writer, under one
         // title.
         GetMachineStartupFolderFiles(c);
         GetAutoExecAndConfigFiles(c);
       },
       false},
      {"Installed Fonts", "fonts", WriteInstalledFontsLines, false},
      // The extra sections: the machine's devices as the system lists them.
      {"Storage Devices", "storage_devices", WriteStorageDevices, false, nullptr, true},
      {"Graphics Adapters", "graphics", WriteGraphicsAdapters, false, nullptr, true},
      {"Monitors", "monitors", WriteMonitors, false, nullptr, true},
      {"PCI Devices", "pci_devices", WritePciDevices, false, nullptr, true},
      {"USB Devices", "usb_devices", WriteUsbDevices, false, nullptr, true},
      {"Sensors", "sensors", WriteSensors, false, nullptr, true},
      {"Battery Health", "battery_health", WriteBatteryHealth, false, nullptr, true},
  }};
  // The reference stays good until the program ends, so callers may keep views of the titles and
  // keys.
  return kSections;
}

}  // namespace korvane
