#include "report/section_table.h"

#include "report/cpu_memory_sections.h"
#include "report/desktop_sections.h"
#include "report/hardware/hardware_sections.h"
#include "report/identity_sections.h"
#include "report/network_drive_sections.h"
#include "report/software_sections.h"

namespace korvane {

const std::array<ReportSection, kReportSectionCount>& ReportSections() {
  static const std::array<ReportSection, kReportSectionCount> kSections = {{
      {"Computer ID", "computer_id",
       [](ReportContext& c) {
         WriteComputerIdLines(c);
         GetOSInstalledDate(c);
       },
       nullptr},
      {"OS Info", "os", WriteOsInfoLines, nullptr},
      {"System Info", "system", nullptr, GetSystemInfo},
      {"Base Board Info", "base_board", nullptr, GetBaseBoardInfo},
      {"Enclosure Info", "enclosure", nullptr, GetEnclosureInfo},
      {"BIOS Info", "bios", WriteBiosSummaryLines, GetBIOSInfo},
      {"CPU Info", "cpu", WriteCpuInfoLines, GetProcessorInfo},
      {"General CPU Info", "cpu_features", WriteGeneralCpuInfoLines, nullptr},
      {"Memory Info", "memory", WriteMemoryInfoLines, nullptr},
      {"Memory Device Information", "memory_devices", nullptr, GetMemoryDeviceInfo},
      {"Memory Device Mapped Address Information", "memory_mapped_addresses", nullptr, GetMemDeviceMappedInfo},
      {"Network Info", "network", WriteNetworkInfoLines, nullptr},
      {"Drives Info", "drives", GetDriveInformation, nullptr},
      {"Keyboard Stat", "keyboard", WriteKeyboardStatLines, nullptr},
      {"Date, Time and Localization Info", "locale", WriteLocaleLines, nullptr},
      {"Screen Info", "screen", WriteScreenLines, nullptr},
      {"Mouse Info", "mouse", WriteMouseLines, nullptr},
      {"Built-in Pointing Device Information", "pointing_devices", nullptr, GetPointingDeviceInfo},
      {"Port Connector Information", "port_connectors", nullptr, GetPortConnectorInfo},
      {"System Slot Information", "system_slots", nullptr, GetSystemSlotInfo},
      {"OnBoard System Information", "on_board_devices", nullptr, GetOnBoardSystemInfo},
      {"Cooling Device Information", "cooling_devices", nullptr, GetCoolingDeviceInfo},
      {"Temperature Probe Information", "temperature_probes", nullptr, GetTempProbeInfo},
      {"Misc Info", "misc", WriteMiscLines, nullptr},
      {"System Folders Info", "system_folders", WriteSystemFoldersLines, nullptr},
      {"Printers Info", "printers", WritePrinterLines, nullptr},
      {"APM Info", "power", WritePowerStatus, nullptr},
      {"Battery Information", "batteries", nullptr, GetBatteryInfo},
      {"Installed Applications", "installed_applications", GetInstalledApps, nullptr},
      {"Running Process", "running_process", WriteRunningProcessLines, nullptr},
      {"Environment Info", "environment", WriteEnvironmentLines, nullptr},
      {"Machine Auto Runs", "machine_auto_runs", GetMachineRuns, nullptr},
      {"User Auto Runs", "user_auto_runs", GetUserRuns, nullptr},
      {"User Startup Folder", "user_startup_folder", GetUserStartupFolderFiles, nullptr},
      {"Machine Startup Folder", "machine_startup_folder",
       [](ReportContext& c) {
         GetMachineStartupFolderFiles(c);
         GetAutoExecAndConfigFiles(c);
       },
       nullptr},
      {"Installed Fonts", "fonts", WriteInstalledFontsLines, nullptr},
  }};
  return kSections;
}

}  // namespace korvane
