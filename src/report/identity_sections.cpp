/*
 * Prints text lines about the computer, its user, its operating system and the time it was
 * installed. The three section functions take their facts from the platform's identity source and
 * write finished lines straight to ctx.out in a fixed order, without the list and object scopes of
 * the hardware sections. They share no other state, so none depends on another having run. Small
 * helpers turn the boot mode and the up time into text.
 */
#include "report/identity_sections.h"

#include <cstdint>
#include <ctime>

#include "report/bios_date.h"
#include "report/civil_date.h"
#include "report/regional_settings.h"
#include "report/windows_family.h"

namespace korvane {
namespace {

constexpr uint64_t kSecondsPerDay = 86400;

// The enum value is the index, so the texts must stand in the order of BootMode's values. A new
// mode needs a new text here, or the lookup would run past the array.
const char* BootModeText(BootMode mode) {
  static constexpr const char* kTexts[] = {"Unknown", "Normal", "SafeMode", "SafeModeNetwork"};
  return kTexts[static_cast<int>(mode)];
}

// Whole days, a blank, and the rest of the last day in the long time format;
// a span of time has no zone.
std::string UpTimeText(uint64_t milliseconds) {
  // Part seconds are dropped, not rounded. For 93,784,999 ms this gives 93,784 s: one whole day
  // and 7,384 s left over, which the lines below split into 2 hours, 3 minutes and 4 seconds.
  const uint64_t seconds = milliseconds / 1000;
  // The formatter takes a full std::tm, so the remaining time is laid on a fixed date that only
  // fills the date fields.
  std::tm rest = DateTm(kDayZero);
  rest.tm_hour = static_cast<int>(seconds % kSecondsPerDay / 3600);
  // The days need no removing first, because a day is a whole number of hours; the same holds for
  // the seconds and whole minutes.
  rest.tm_min = static_cast<int>(seconds % 3600 / 60);
  rest.tm_sec = static_cast<int>(seconds % 60);
  return std::to_string(seconds / kSecondsPerDay) + " " + RegionalSettings::Current().FormatLongTimeWithoutZone(rest);
}

}  // namespace

void WriteComputerIdLines(ReportContext& ctx) {
  const IdentitySource& id = *ctx.platform.identity;
  ReportFile& out = ctx.out;
  // Labels are written whatever the source returns, so an empty value leaves a label with nothing
  // after it and the number of lines stays the same.
  out.WriteReportLine(ReportLine("Computer Name: ") << id.ComputerName());
  out.WriteReportLine(ReportLine("Current User: ") << id.CurrentUser());
  out.WriteReportLine(ReportLine("Is Administrator: ") << BoolText(id.IsAdministrator()));
  out.WriteReportLine(ReportLine("Domain Name: ") << id.DomainName());
  out.WriteReportLine(ReportLine("Local Workgroup: ") << id.LocalWorkgroup());
  out.WriteReportLine(ReportLine("Registered Company: ") << id.RegisteredCompany());
  out.WriteReportLine(ReportLine("Registered Owner: ") << id.RegisteredOwner());
  out.WriteReportLine(ReportLine("Is Network Present: ") << BoolText(id.IsNetworkPresent()));
  out.WriteReportLine(ReportLine("IP Address: ") << id.IpAddress());
  out.WriteReportLine(ReportLine("Comment: ") << id.Comment());
  out.WriteReportLine(ReportLine("Up Time: ") << UpTimeText(id.UpTimeMilliseconds()));
}

// The install moment is printed in UTC, whatever the time zone.
void GetOSInstalledDate(ReportContext& ctx) {
  const std::optional<uint64_t> installed = ctx.platform.identity->OsInstallTime();
  // An unknown install time writes no line at all, rather than a made-up date.
  if (!installed) return;
  const uint64_t n = *installed;
  // The whole days go to the calendar conversion and the remainder gives the time of day:
  // 1,000,000,000 s is 11,574 days and 01:46:40. No zone offset is added anywhere.
  const CivilDate date = CivilFromDays(static_cast<int64_t>(n / kSecondsPerDay));
  // The precision in %2.2d is a minimum, so month 9 becomes 09 while a four-digit year is printed
  // in full.
  ctx.out.WriteReportLine(
      ReportLine("OS Install Date and Time: ")
      << Format("%2.2d/%2.2d/%2.2d %2.2d:%2.2d:%2.2d [y/m/d h:m:s]",
                {static_cast<long long>(date.year), date.month, date.day, static_cast<unsigned>(n / 3600 % 24),
                 static_cast<unsigned>(n / 60 % 60), static_cast<unsigned>(n % 60)}));
}

void WriteOsInfoLines(ReportContext& ctx) {
  const IdentitySource& id = *ctx.platform.identity;
  ReportFile& out = ctx.out;
  const OsVersion v = id.Version();
  const OsTraits traits = id.Traits();
  // The platform ID is optional. Without one the three lines for Win 9x, Win NT and Win 32s all
  // say false, since an absent ID equals none of 1, 2 and 0.
  const auto is_platform = [&v](uint32_t platform_id) {
    return v.win32_platform_id && *v.win32_platform_id == platform_id;
  };
  // Empty rather than 0 when there is no ID, because 0 is a real one (Win 32s). The combined line
  // below then starts its value with a dot, as in ".10.0.19045." with no service pack.
  const std::string platform_id = v.win32_platform_id ? std::to_string(*v.win32_platform_id) : std::string();
  // For example 040A08AEh becomes 08AEh, build 2222. Build numbers below 65536 pass unchanged.
  const uint32_t build = v.build & 0xFFFFu;  // the 9x family keeps its version in the high bits

  out.WriteReportLine(ReportLine("Platform: ") << PlatformText(v));
  out.WriteReportLine(ReportLine("Product Name: ") << id.ProductName());
  out.WriteReportLine(ReportLine("Product ID: ") << id.ProductId());
  out.WriteReportLine(Format("Windows Version: %u.%u", {v.major, v.minor}));
  out.WriteReportLine(Format("Build Number: %u", {build}));
  out.WriteReportLine(ReportLine("Is 64Bit OS: ") << BoolText(id.Is64BitOS()));
  out.WriteReportLine(ReportLine("Service Pack: ") << v.service_pack);
  out.WriteReportLine(Format("Service Pack Major.Minor: %u.%u", {v.service_pack_major, v.service_pack_minor}));
  // Gathers values of the lines above into one dotted form; it must use the masked build too, or
  // it would contradict the Build Number line.
  out.WriteReportLine(Format("Win32 Platform.Major.Minor.Build.CSD: %s.%u.%u.%u.%s",
                             {platform_id, v.major, v.minor, build, v.service_pack}));
  out.WriteReportLine(ReportLine("Plus Avilable: ") << BoolText(traits.plus_available));
  out.WriteReportLine(ReportLine("Is UAC Active: ") << BoolText(traits.uac_active));
  out.WriteReportLine(ReportLine("Boot Mode: ") << BootModeText(id.CurrentBootMode()));
  out.WriteReportLine(ReportLine("Have Ex Info: ") << BoolText(v.have_extended_info));
  // Printed even when Have Ex Info is false; that line tells a reader whether the mask was really
  // obtained. The product info number below pairs with its own flag line in the same way.
  out.WriteReportLine(Format("Win32 Suite Mask: %u", {v.suite_mask}));
  out.WriteReportLine(ReportLine("Win32 Have Product Info: ") << BoolText(v.have_product_info));
  out.WriteReportLine(Format("Win32 Product Info: %u", {v.product_info}));
  out.WriteReportLine(ReportLine("Has Pen Extensions: ") << BoolText(traits.pen_extensions));
  out.WriteReportLine(ReportLine("Is Win 9x: ") << BoolText(is_platform(1)));
  out.WriteReportLine(ReportLine("Is Win NT: ") << BoolText(is_platform(2)));
  out.WriteReportLine(ReportLine("Is Win 32s: ") << BoolText(is_platform(0)));
  out.WriteReportLine(ReportLine("Is Wow64: ") << BoolText(id.IsWow64()));
  out.WriteReportLine(ReportLine("Is Server: ") << BoolText(v.is_server));
  out.WriteReportLine(ReportLine("Is Media Center: ") << BoolText(traits.media_center));
  out.WriteReportLine(ReportLine("Is Tablet PC: ") << BoolText(traits.tablet_pc));
  out.WriteReportLine(ReportLine("Is Remote Session: ") << BoolText(id.IsRemoteSession()));
}

}  // namespace korvane
