#pragma once
// The Windows sources that each answer with one system call or a short
// enumeration: memory, power, locale, folders, printers, fonts and windows.

#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/locale_info.h"
#include "platform/memory.h"
#include "platform/power.h"
#include "platform/printers.h"
#include "platform/window_list.h"

namespace korvane {

// GlobalMemoryStatusEx and the application address range of GetSystemInfo.
class WindowsMemorySource : public MemorySource {
 public:
  MemoryStatus Status() const override;
};

// GetSystemPowerStatus.
class WindowsPowerSource : public PowerSource {
 public:
  PowerStatus Status() const override;
};

// GetTimeZoneInformation and GetLocaleInfo of the user's locale.
class WindowsLocaleSource : public LocaleSource {
 public:
  LocaleInfo Locale() const override;
};

// SHGetFolderPath by CSIDL; the current folder by GetCurrentDirectory.
class WindowsFolderSource : public FolderSource {
 public:
  std::string FolderPath(SystemFolder folder) const override;
};

// EnumPrinters of the local and the connected printers.
class WindowsPrinterSource : public PrinterSource {
 public:
  std::vector<std::string> PrinterNames() const override;
};

// EnumFontFamiliesEx over every character set of the screen.
class WindowsFontSource : public FontSource {
 public:
  std::vector<std::string> FontFamilies() const override;
};

// EnumWindows with each window's class, title and owning process.
class WindowsWindowListSource : public WindowListSource {
 public:
  WindowList TopLevelWindows() const override;
};

}  // namespace korvane
