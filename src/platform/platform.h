#pragma once
// Every source of system values the report reads, one narrow interface per
// kind of value. A back end (Linux, or a fake in tests) fills in all of them.

#include <memory>

#include "platform/cpu.h"
#include "platform/desktop.h"
#include "platform/drives.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/identity.h"
#include "platform/locale_info.h"
#include "platform/memory.h"
#include "platform/network.h"
#include "platform/power.h"
#include "platform/printers.h"
#include "platform/software.h"
#include "platform/source_remarks.h"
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
  // The sources' remarks; none where a back end makes none.
  std::unique_ptr<SourceRemarks> remarks;
};

// The back end of the system the program runs on.
std::unique_ptr<Platform> MakeNativePlatform();

}  // namespace korvane
