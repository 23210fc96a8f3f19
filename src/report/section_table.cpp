#include "report/section_table.h"

#include "report/cpu_memory_sections.h"
#include "report/desktop_sections.h"
#include "report/hardware/hardware_sections.h"
#include "report/identity_sections.h"
#include "report/network_drive_sections.h"
#include "report/software_sections.h"

namespace korvane {

const std::array<ReportSection, 36>& ReportSections() {
  static const std::array<ReportSection, 36> kSections = {{
      {"Computer ID",
       [](ReportContext& c) {
         WriteComputerIdLines(c);
         GetOSInstalledDate(c);
       }},
      {"OS Info", WriteOsInfoLines},
      {"System Info", GetSystemInfo},
      {"Base Board Info", GetBaseBoardInfo},
      {"Enclosure Info", GetEnclosureInfo},
      {"BIOS Info",
       [](ReportContext& c) {
         WriteBiosSummaryLines(c);
         GetBIOSInfo(c);
       }},
      {"CPU Info",
       [](ReportContext& c) {
         WriteCpuInfoLines(c);
         GetProcessorInfo(c);
       }},
      {"General CPU Info", WriteGeneralCpuInfoLines},
      {"Memory Info", WriteMemoryInfoLines},
      {"Memory Device Information", GetMemoryDeviceInfo},
      {"Memory Device Mapped Address Information", GetMemDeviceMappedInfo},
      {"Network Info", WriteNetworkInfoLines},
      {"Drives Info", GetDriveInformation},
      {"Keyboard Stat", WriteKeyboardStatLines},
      {"Date, Time and Localization Info", WriteLocaleLines},
      {"Screen Info", WriteScreenLines},
      {"Mouse Info", WriteMouseLines},
      {"Built-in Pointing Device Information", GetPointingDeviceInfo},
      {"Port Connector Information", GetPortConnectorInfo},
      {"System Slot Information", GetSystemSlotInfo},
      {"OnBoard System Information", GetOnBoardSystemInfo},
      {"Cooling Device Information", GetCoolingDeviceInfo},
      {"Temperature Probe Information", GetTempProbeInfo},
      {"Misc Info", WriteMiscLines},
      {"System Folders Info", WriteSystemFoldersLines},
      {"Printers Info", WritePrinterLines},
      {"APM Info", [](ReportContext& c) { c.out.WriteReportLine(getPowerStatus(c)); }},
      {"Battery Information", GetBatteryInfo},
      {"Installed Applications", GetInstalledApps},
      {"Running Process", WriteRunningProcessLines},
      {"Environment Info", WriteEnvironmentLines},
      {"Machine Auto Runs", GetMachineRuns},
      {"User Auto Runs", GetUserRuns},
      {"User Startup Folder", GetUserStartupFolderFiles},
      {"Machine Startup Folder",
       [](ReportContext& c) {
         GetMachineStartupFolderFiles(c);
         GetAutoExecAndConfigFiles(c);
       }},
      {"Installed Fonts", WriteInstalledFontsLines},
  }};
  return kSections;
}

}  // namespace korvane
