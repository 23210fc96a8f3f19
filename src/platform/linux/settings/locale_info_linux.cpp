#include "platform/linux/settings/locale_info_linux.h"

#include <langinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/linux/support/text_file_linux.h"
#include "text/time_picture.h"
#include "text/code_set.h"

namespace korvane {
namespace {

std::string LangInfo(nl_item item) {
  const char* value = nl_langinfo(item);
  return value == nullptr ? std::string() : CodeSet::DecodeLocaleText(value);
}

// The locale's text, or `fallback` when it has none.
std::string LangInfoOr(nl_item item, const char* fallback) {
  const char* value = nl_langinfo(item);
  if (value == nullptr || *value == '\0') return fallback;
  return CodeSet::DecodeLocaleText(value);
}

std::string ZoneName(const std::string& zoneinfo_root) {
  const char* tz = std::getenv("TZ");
  if (tz != nullptr && *tz != '\0') {
    std::string_view value(tz);
    if (value.front() == ':') value.remove_prefix(1);
    if (!value.empty() && value.front() == '/') return ZoneNameFromPath(value, zoneinfo_root);
    // A name counts when the zone database holds it; a POSIX rule does not.
    std::error_code ec;
    if (!value.empty() && value.find("..") == std::string_view::npos &&
        std::filesystem::is_regular_file(std::filesystem::path(zoneinfo_root) / value, ec)) {
      return std::string(value);
    }
    return {};
  }
  if (auto name = ReadFileFirstLine("/etc/timezone"); name && !name->empty()) return *name;
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::read_symlink("/etc/localtime", ec);
  if (ec) return {};
  return ZoneNameFromPath(target.string(), zoneinfo_root);
}

}  // namespace

std::string ZoneNameFromPath(std::string_view path, std::string_view zoneinfo_root) {
  // Links may point into the zone database by its own path or a relative one.
  for (std::string_view marker : {std::string_view("/zoneinfo/"), zoneinfo_root}) {
    const size_t at = path.find(marker);
    if (marker.empty() || at == std::string_view::npos) continue;
    std::string_view name = path.substr(at + marker.size());
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    // The "posix/" and "right/" copies hold the same zones.
    for (std::string_view copy : {std::string_view("posix/"), std::string_view("right/")}) {
      if (name.rfind(copy, 0) == 0) name.remove_prefix(copy.size());
    }
    if (!name.empty()) return std::string(name);
  }
  return {};
}

LinuxLocaleSource::LinuxLocaleSource(std::string zoneinfo_root) : zoneinfo_root_(std::move(zoneinfo_root)) {
  regional_.short_date_format = LangInfoOr(D_FMT, "%m/%d/%y");
  regional_.long_time_format = LangInfoOr(T_FMT, "%H:%M:%S");
  regional_.decimal_separator = LangInfoOr(RADIXCHAR, ".");
  // An empty thousands separator is a setting too (no grouping).
  regional_.thousand_separator = LangInfo(THOUSEP);
}

LocaleInfo LinuxLocaleSource::Locale() const {
  LocaleInfo info;
  tzset();
  info.time_zone = ZoneName(zoneinfo_root_);
  if (info.time_zone.empty() && tzname[0] != nullptr) info.time_zone = tzname[0];
  // timezone holds the standard time's seconds west of UTC.
  info.time_zone_bias_minutes = static_cast<int>(timezone / 60);
  info.long_date_format = DatePartOfPicture(LangInfo(D_T_FMT));
  info.short_date_format = LangInfo(D_FMT);
  info.time_format = LangInfo(T_FMT);
  info.morning_symbol = LangInfo(AM_STR);
  info.afternoon_symbol = LangInfo(PM_STR);
  info.currency_symbol = LangInfo(CURRENCY_SYMBOL);
  const std::string language = LangInfo(_NL_ADDRESS_LANG_NAME);
  const std::string country = LangInfo(_NL_ADDRESS_COUNTRY_NAME);
  info.language_name = language.empty() || country.empty() ? language : language + " (" + country + ")";
  info.language_id = 0;  // Linux has no numeric language id
  return info;
}

}  // namespace korvane
