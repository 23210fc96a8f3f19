#include "report/sections/windows_family.h"

namespace korvane {
namespace {

constexpr uint32_t kWin9xPlatform = 1;

struct FamilyRow {
  bool win9x;  // the row applies to the 9x family; otherwise to every other platform
  bool (*matches)(uint32_t major, uint32_t minor);
  const char* text;
};

// First matching row wins.
constexpr FamilyRow kFamilies[] = {
    {true, [](uint32_t major, uint32_t minor) { return (major < 4 || minor < 90) && minor < 10; }, "Windows 95"},
    {true, [](uint32_t major, uint32_t minor) { return (major < 4 || minor < 90) && minor >= 10; }, "Windows 98"},
    {true, [](uint32_t, uint32_t) { return true; }, "Windows ME"},
    {false, [](uint32_t major, uint32_t minor) { return major == 5 && minor == 0; }, "Windows 2000"},
    {false, [](uint32_t major, uint32_t minor) { return major == 5 && minor == 1; }, "Windows XP"},
    {false, [](uint32_t major, uint32_t) { return major == 5; }, "Windows 2003 Server"},
    {false, [](uint32_t major, uint32_t minor) { return major == 6 && minor == 1; }, "Windows 7"},
    {false, [](uint32_t major, uint32_t) { return major == 6; }, "Windows Vista"},
    {false, [](uint32_t, uint32_t) { return true; }, "Windows NT"},
};

}  // namespace

std::string PlatformText(const OsVersion& version) {
  if (!version.win32_platform_id) return version.kernel_name;
  const bool win9x = *version.win32_platform_id == kWin9xPlatform;
  for (const FamilyRow& row : kFamilies) {
    if (row.win9x == win9x && row.matches(version.major, version.minor)) return row.text;
  }
  return {};
}

}  // namespace korvane
