#include "report/sections/identity_sections.h"

#include <cstdint>
#include <ctime>

#include "report/format/bios_date.h"
#include "report/format/civil_date.h"
#include "report/format/regional_settings.h"
#include "report/sections/windows_family.h"

namespace korvane {
namespace {

constexpr uint64_t kSecondsPerDay = 86400;

const char* BootModeText(BootMode mode) {
  static constexpr const char* kTexts[] = {"Unknown", "Normal", "SafeMode", "SafeModeNetwork"};
  return kTexts[static_cast<int>(mode)];
}

// Whole days, a blank, and the rest of the last day in the long time format;
// a span of time has no zone.
std::string UpTimeText(const RegionalSettings& regional, uint64_t milliseconds) {
  const uint64_t seconds = milliseconds / 1000;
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
  const uint64_t up_time = id.UpTimeMilliseconds();
  out.Put("Up Time: ", Shown("up_time_ms", up_time, UpTimeText(ctx.regional, up_time), Unit::kMilliseconds));
}

// The install moment is printed in UTC, whatever the time zone.
void GetOSInstalledDate(ReportContext& ctx) {
  const std::optional<uint64_t> installed = ctx.platform.identity->OsInstallTime();
  if (!installed) return;
  const uint64_t n = *installed;
  const CivilDate date = CivilFromDays(static_cast<int64_t>(n / kSecondsPerDay));
  const unsigned hours = n / 3600 % 24, minutes = n / 60 % 60, seconds = n % 60;
  const std::string iso = IsoDate(date) + Format("T%.2u:%.2u:%.2uZ", {hours, minutes, seconds}).encoded();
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
  const OsIdentity os = id.OsNames();
  const bool windows = v.win32_platform_id.has_value();
  const auto is_platform = [&v](uint32_t platform_id) {
    return v.win32_platform_id && *v.win32_platform_id == platform_id;
  };
  const std::string platform_id = v.win32_platform_id ? std::to_string(*v.win32_platform_id) : std::string();
  const uint32_t build = v.build & 0xFFFFu;  // the 9x family keeps its version in the high bits
  // The lines of Windows' own version record: the document holds them in
  // `windows` (null elsewhere), where they mean what they say.
  const auto win = [](JsonKey key, FieldValue value) { return Field{key, value, Unit::kNone, kTextOnly}; };

  out.Text("platform", "Platform: ", PlatformText(v));
  out.Text("product_name", "Product Name: ", id.ProductName());
  out.Text("product_id", "Product ID: ", id.ProductId(), kIdentifying);
  out.Line("Windows Version: %u.%u", {win(kUnnamed, v.major), win(kUnnamed, v.minor)});
  out.Put("Build Number: %u", win(kUnnamed, build));
  out.Bool("is_64bit_os", "Is 64Bit OS: ", id.Is64BitOS());
  out.Put("Service Pack: ", win(kUnnamed, v.service_pack));
  out.Line("Service Pack Major.Minor: %u.%u",
           {win(kUnnamed, v.service_pack_major), win(kUnnamed, v.service_pack_minor)});
  const FieldValue win32_platform = v.win32_platform_id ? FieldValue(uint64_t{*v.win32_platform_id}) : FieldValue();
  out.Line("Win32 Platform.Major.Minor.Build.CSD: %s.%u.%u.%u.%s",
           {Field{kUnnamed, win32_platform, Unit::kNone, kTextOnly, platform_id}, Repeated(v.major), Repeated(v.minor),
            Repeated(build), Repeated(v.service_pack)});
  out.Put("Plus Avilable: ", win(kUnnamed, traits.plus_available));
  out.Put("Is UAC Active: ", win(kUnnamed, traits.uac_active));
  out.Text("boot_mode", "Boot Mode: ", BootModeText(id.CurrentBootMode()));
  out.Put("Have Ex Info: ", win(kUnnamed, v.have_extended_info));
  out.Put("Win32 Suite Mask: %u", win(kUnnamed, v.suite_mask));
  out.Put("Win32 Have Product Info: ", win(kUnnamed, v.have_product_info));
  out.Put("Win32 Product Info: %u", win(kUnnamed, v.product_info));
  out.Put("Has Pen Extensions: ", win(kUnnamed, traits.pen_extensions));
  out.Put("Is Win 9x: ", win(kUnnamed, is_platform(1)));
  out.Put("Is Win NT: ", win(kUnnamed, is_platform(2)));
  out.Put("Is Win 32s: ", win(kUnnamed, is_platform(0)));
  // Linux has no 32-bit layer: the line keeps its old word, the document
  // says what is true for a native program.
  out.Put("Is Wow64: ", Repeated(id.IsWow64()));
  out.Model("is_wow64", windows && id.IsWow64());
  out.Put("Is Server: ", win(kUnnamed, v.is_server));
  out.Put("Is Media Center: ", win(kUnnamed, traits.media_center));
  out.Put("Is Tablet PC: ", win(kUnnamed, traits.tablet_pc));
  out.Bool("is_remote_session", "Is Remote Session: ", id.IsRemoteSession());

  // The system as it names itself.
  const auto text_or_null = [](const std::string& text) { return text.empty() ? FieldValue() : FieldValue(text); };
  out.Model("id", text_or_null(os.id));
  out.Model("version_id", text_or_null(os.version_id));
  out.Model("pretty_name", text_or_null(os.pretty_name));
  {
    const auto kernel = out.Object("kernel");
    out.Model("name", text_or_null(!v.kernel_name.empty() ? v.kernel_name : (windows ? "Windows NT" : "")));
    out.Model("release", text_or_null(os.kernel_release));
    out.Model("version", text_or_null(os.kernel_version));
    out.Model("architecture", text_or_null(os.machine));
  }
  if (!windows) {
    out.Model("windows", FieldValue());
    return;
  }
  const auto object = out.Object("windows");
  out.Model("edition", text_or_null(os.edition));
  out.Model("display_version", text_or_null(os.display_version));
  out.Model("major_version", v.major);
  out.Model("minor_version", v.minor);
  out.Model("build", build);
  out.Model("update_revision", os.update_revision);
  out.Model("service_pack", v.service_pack);
  out.Model("service_pack_major", v.service_pack_major);
  out.Model("service_pack_minor", v.service_pack_minor);
  out.Model("platform_id", win32_platform);
  out.Model("plus_available", traits.plus_available);
  out.Model("is_uac_active", traits.uac_active);
  out.Model("have_extended_info", v.have_extended_info);
  out.Model("suite_mask", v.suite_mask);
  out.Model("have_product_info", v.have_product_info);
  out.Model("product_info", v.product_info);
  out.Model("has_pen_extensions", traits.pen_extensions);
  out.Model("is_win_9x", is_platform(1));
  out.Model("is_win_nt", is_platform(2));
  out.Model("is_win_32s", is_platform(0));
  out.Model("is_server", v.is_server);
  out.Model("is_media_center", traits.media_center);
  out.Model("is_tablet_pc", traits.tablet_pc);
}

}  // namespace korvane
