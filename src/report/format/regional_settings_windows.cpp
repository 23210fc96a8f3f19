// The regional settings on Windows: the user's short date and long time
// pictures and separators from GetLocaleInfo, the pictures turned into the
// strftime form the report formats with.

#include <windows.h>

#include <string>

#include "report/format/regional_settings.h"
#include "report/format/windows_date_picture.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

std::string LocaleValue(LCTYPE item, const char* fallback) {
  wchar_t buffer[128] = {};
  const int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, item, buffer, static_cast<int>(std::size(buffer)));
  if (n <= 0) return fallback;
  return WideBufferToUtf8(buffer, std::size(buffer));
}

}  // namespace

void RegionalSettings::InitFromLocale() {
  RegionalSettings settings;
  settings.short_date_format = StrftimePictureOfWindowsPicture(LocaleValue(LOCALE_SSHORTDATE, "M/d/yyyy"));
  settings.long_time_format = StrftimePictureOfWindowsPicture(LocaleValue(LOCALE_STIMEFORMAT, "h:mm:ss tt"));
  settings.decimal_separator = LocaleValue(LOCALE_SDECIMAL, ".");
  settings.thousand_separator = LocaleValue(LOCALE_STHOUSAND, "");
  Use(settings);
}

}  // namespace korvane
