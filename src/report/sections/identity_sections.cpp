/*
 * Reports who the machine belongs to and what system it runs: names, owner, address and up time,
 * the install moment, and the version details with their flags. Everything is read through
 * ctx.platform.identity, and the three writers do not depend on one another or on the order they
 * are called in. Values that name a person, a machine or a licence are marked kIdentifying as they
 * are written. Times and the platform id carry a plain value beside the printed text.
 */
#include "report/sections/identity_sections.h"

#include <cstdint>
#include <ctime>

#include "report/format/bios_date.h"
#include "report/format/civil_date.h"
#include "report/format/regional_settings.h"
#include "report/sections/windows_family.h"

namespace korvane {
namespace {

// Shared by the up time and the install date; its 64-bit type keeps the divisions of large second
// counts in 64 bits.
constexpr uint64_t kSecondsPerDay = 86400;

// The enum's number is the index, so the texts must stay in the order of BootMode's values, 0 to
// 3. A new mode needs its text added here as well.
const char* BootModeText(BootMode mode) {
  static constexpr const char* kTexts[] = {"Unknown", "Normal", "SafeMode", "SafeModeNetwork"};
  return kTexts[static_cast<int>(mode)];
}

// Whole days, a blank, and the rest of the last day in the long time format;
// a span of time has no zone.
std::string UpTimeText(const RegionalSettings& regional, uint64_t milliseconds) {
  // Part seconds are dropped. 93784999 ms gives 93784 s, which is 1 day and 7384 s, so the text is
  // "1 " followed by 2 hours, 3 minutes and 4 seconds in the regional format.
  const uint64_t seconds = milliseconds / 1000;
  // The date fields come from a fixed day; only the three time fields below depend on the up time.
  std::tm rest = DateTm(kDayZero);
  rest.tm_hour = static_cast<int>(seconds % kSecondsPerDay / 3600);
  rest.tm_min = static_cast<int>(seconds % 3600 / 60);
  rest.tm_sec = static_cast<int>(seconds % 60);
  return std::to_string(seconds / kSecondsPerDay) + " " + FormatLongTimeWithoutZone(regional, rest);
}

}  // namespace

void WriteComputerIdLines(ReportContext& ctx) {
  const IdentitySource& id = *ctx.platform.identity;
  ReportBody out = ctx.Body();
  out.Text("computer_name", "Computer Name: ", id.ComputerName(), kIdentifying);
  out.Text("current_user", "Current User: ", id.CurrentUser(), kIdentifying);
  out.Bool("is_administrator", "Is Administrator: ", id.IsAdministrator());
  out.Text("domain_name", "Domain Name: ", id.DomainName(), kIdentifying);
  out.Text("local_workgroup", "Local Workgroup: ", id.LocalWorkgroup(), kIdentifying);
  out.Text("registered_company", "Registered Company: ", id.RegisteredCompany(), kIdentifying);
  out.Text("registered_owner", "Registered Owner: ", id.RegisteredOwner(), kIdentifying);
  out.Bool("is_network_present", "Is Network Present: ", id.IsNetworkPresent());
  out.Text("ip_address", "IP Address: ", id.IpAddress(), kIdentifying);
  out.Text("comment", "Comment: ", id.Comment(), kIdentifying);
  // Read once, because a second call could return a later count and the stored number would no
  // longer match the text.
  const uint64_t up_time = id.UpTimeMilliseconds();
  out.Put("Up Time: ", Shown("up_time_ms", up_time, UpTimeText(ctx.regional, up_time), Unit::kMilliseconds));
}

// The install moment is printed in UTC, whatever the time zone.
void GetOSInstalledDate(ReportContext& ctx) {
  // Without a known install time the whole line is left out, rather than written with an empty
  // value.
  const std::optional<uint64_t> installed = ctx.platform.identity->OsInstallTime();
  if (!installed) return;
  const uint64_t n = *installed;
  const CivilDate date = CivilFromDays(static_cast<int64_t>(n / kSecondsPerDay));
  // Each part is a whole quotient cut to its range: 93784 gives 26 % 24 = 2 hours, 1563 % 60 = 3
  // minutes and 4 seconds, on day 1.
  const unsigned hours = n / 3600 % 24, minutes = n / 60 % 60, seconds = n % 60;
  const std::string iso = IsoDate(date) + Format("T%.2u:%.2u:%.2uZ", {hours, minutes, seconds}).encoded();
  // By printf rules a precision of 2 is a minimum, so a month of 7 prints as 07 while a four-digit
  // year keeps all its digits.
  const std::string shown = Format("%2.2d/%2.2d/%2.2d %2.2d:%2.2d:%2.2d [y/m/d h:m:s]",
                                   {static_cast<long long>(date.year), date.month, date.day, hours, minutes, seconds})
                                .encoded();
  ctx.Body().Put("OS Install Date and Time: ", Shown("os_install_date_and_time", iso, shown));
}

void WriteOsInfoLines(ReportContext& ctx) {
  const IdentitySource& id = *ctx.platform.identity;
  ReportBody out = ctx.Body();
  const OsVersion v = id.Version();
  const OsTraits traits = id.Traits();
  // An absent id equals no platform, so all three "Is Win" lines below are then false; with an id,
  // at most one is true.
  const auto is_platform = [&v](uint32_t platform_id) {
    return v.win32_platform_id && *v.win32_platform_id == platform_id;
  };
  // Stays empty without an id, so the combined line further down then begins with its first dot.
  const std::string platform_id = v.win32_platform_id ? std::to_string(*v.win32_platform_id) : std::string();
  // For example, 0x040A08AE holds 4.10 in the high half and build 0x08AE, 2222, in the low half.
  // Both lines that print the build use this masked number.
  const uint32_t build = v.build & 0xFFFFu;  // the 9x family keeps its version in the high bits

  out.Text("platform", "Platform: ", PlatformText(v));
  out.Text("product_name", "Product Name: ", id.ProductName());
  out.Text("product_id", "Product ID: ", id.ProductId(), kIdentifying);
  out.Line("Windows Version: %u.%u", {{"windows_major_version", v.major}, {"windows_minor_version", v.minor}});
  out.Number("build_number", "Build Number: %u", build);
  out.Bool("is_64bit_os", "Is 64Bit OS: ", id.Is64BitOS());
  out.Text("service_pack", "Service Pack: ", v.service_pack);
  out.Line("Service Pack Major.Minor: %u.%u",
           {{"service_pack_major", v.service_pack_major}, {"service_pack_minor", v.service_pack_minor}});
  const FieldValue win32_platform = v.win32_platform_id ? FieldValue(uint64_t{*v.win32_platform_id}) : FieldValue();
  // Only the platform id gets a key here; the other four parts were already written under their
  // own keys above and are passed as Repeated.
  out.Line("Win32 Platform.Major.Minor.Build.CSD: %s.%u.%u.%u.%s",
           {Shown("win32_platform_id", win32_platform, platform_id, Unit::kNone), Repeated(v.major), Repeated(v.minor),
            Repeated(build), Repeated(v.service_pack)});
  out.Bool("plus_available", "Plus Avilable: ", traits.plus_available);
  out.Bool("is_uac_active", "Is UAC Active: ", traits.uac_active);
  out.Text("boot_mode", "Boot Mode: ", BootModeText(id.CurrentBootMode()));
  out.Bool("have_ex_info", "Have Ex Info: ", v.have_extended_info);
  out.Number("win32_suite_mask", "Win32 Suite Mask: %u", v.suite_mask);
  out.Bool("win32_have_product_info", "Win32 Have Product Info: ", v.have_product_info);
  out.Number("win32_product_info", "Win32 Product Info: %u", v.product_info);
  out.Bool("has_pen_extensions", "Has Pen Extensions: ", traits.pen_extensions);
  out.Bool("is_win_9x", "Is Win 9x: ", is_platform(1));
  out.Bool("is_win_nt", "Is Win NT: ", is_platform(2));
  out.Bool("is_win_32s", "Is Win 32s: ", is_platform(0));
  out.Bool("is_wow64", "Is Wow64: ", id.IsWow64());
  out.Bool("is_server", "Is Server: ", v.is_server);
  out.Bool("is_media_center", "Is Media Center: ", traits.media_center);
  out.Bool("is_tablet_pc", "Is Tablet PC: ", traits.tablet_pc);
  out.Bool("is_remote_session", "Is Remote Session: ", id.IsRemoteSession());
}

}  // namespace korvane
