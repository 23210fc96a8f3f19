/*
 * Turns an operating system version into a family name by searching an ordered table of tests.
 * PlatformText returns the kernel name when there is no Win32 platform id; otherwise it looks only
 * at the rows for the 9x family or only at the rest. Each of the two groups ends in a row that
 * matches everything, so narrower tests must stay above wider ones.
 */
#include "report/sections/windows_family.h"

namespace korvane {
namespace {

// This is VER_PLATFORM_WIN32_WINDOWS, the id of Windows 95, 98 and ME.
constexpr uint32_t kWin9xPlatform = 1;

struct FamilyRow {
  bool win9x;  // the row applies to the 9x family; otherwise to every other platform
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  bool (*matches)(const OsVersion& v);
  const char* text;
};

bool Is(const OsVersion& v, uint32_t major, uint32_t minor) { return v.major == major && v.minor == minor; }
// The build is a lower bound, so the rows using this must run from the highest build down: 20348
// fails the test for 26100 and stops at Windows Server 2022. The row with build 0 takes the
// servers left over.
bool IsServerFrom(const OsVersion& v, uint32_t build) { return Is(v, 10, 0) && v.is_server && v.build >= build; }

// First matching row wins. Windows 10 and Windows 11 share 10.0; the build
// tells them apart, as it tells the server releases of 10.0.
constexpr FamilyRow kFamilies[] = {
    {true, [](const OsVersion& v) { return (v.major < 4 || v.minor < 90) && v.minor < 10; }, "Windows 95"},
    {true, [](const OsVersion& v) { return (v.major < 4 || v.minor < 90) && v.minor >= 10; }, "Windows 98"},
    {true, [](const OsVersion&) { return true; }, "Windows ME"},
    {false, [](const OsVersion& v) { return Is(v, 5, 0); }, "Windows 2000"},
    {false, [](const OsVersion& v) { return Is(v, 5, 1); }, "Windows XP"},
    {false, [](const OsVersion& v) { return v.major == 5; }, "Windows 2003 Server"},
    {false, [](const OsVersion& v) { return Is(v, 6, 1); }, "Windows 7"},
    {false, [](const OsVersion& v) { return Is(v, 6, 2) && v.is_server; }, "Windows Server 2012"},
    {false, [](const OsVersion& v) { return Is(v, 6, 2); }, "Windows 8"},
    {false, [](const OsVersion& v) { return Is(v, 6, 3) && v.is_server; }, "Windows Server 2012 R2"},
    {false, [](const OsVersion& v) { return Is(v, 6, 3); }, "Windows 8.1"},
    {false, [](const OsVersion& v) { return v.major == 6; }, "Windows Vista"},
    {false, [](const OsVersion& v) { return IsServerFrom(v, 26100); }, "Windows Server 2025"},
    {false, [](const OsVersion& v) { return IsServerFrom(v, 20348); }, "Windows Server 2022"},
    {false, [](const OsVersion& v) { return IsServerFrom(v, 17763); }, "Windows Server 2019"},
    {false, [](const OsVersion& v) { return IsServerFrom(v, 0); }, "Windows Server 2016"},
    {false, [](const OsVersion& v) { return Is(v, 10, 0) && v.build >= 22000; }, "Windows 11"},
    {false, [](const OsVersion& v) { return Is(v, 10, 0); }, "Windows 10"},
    {false, [](const OsVersion&) { return true; }, "Windows NT"},
};

}  // namespace

std::string PlatformText(const OsVersion& version) {
  if (!version.win32_platform_id) return version.kernel_name;
  const bool win9x = *version.win32_platform_id == kWin9xPlatform;
  for (const FamilyRow& row : kFamilies) {
    // Version 6.0 passes the rows for 6.1, 6.2 and 6.3 and lands on the general row for major 6,
    // Windows Vista. Version 10.0 build 22631 on a non-server fails the server rows and matches
    // Windows 11.
    if (row.win9x == win9x && row.matches(version)) return row.text;
  }
  // Not reached as long as both groups keep their final catch-all row.
  return {};
}

}  // namespace korvane
