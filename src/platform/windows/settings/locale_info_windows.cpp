#include "platform/windows/settings/locale_info_windows.h"

#include <windows.h>

#include <iterator>

#include "text/wide_text.h"

namespace korvane {
namespace {

// The calling thread's locale.
std::string LocaleText(LCTYPE item) {
  wchar_t buffer[256] = {};
  if (GetLocaleInfoW(GetThreadLocale(), item, buffer, static_cast<int>(std::size(buffer))) <= 0) return {};
  return WideBufferToUtf8(buffer, std::size(buffer));
}

}  // namespace

LocaleInfo WindowsLocaleSource::Locale() const {
  LocaleInfo locale;
  TIME_ZONE_INFORMATION zone{};
  if (GetTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID) {
    locale.time_zone = WideBufferToUtf8(zone.StandardName, std::size(zone.StandardName));
    locale.time_zone_bias_minutes = static_cast<int>(zone.Bias);
  }
  locale.long_date_format = LocaleText(LOCALE_SLONGDATE);
  locale.short_date_format = LocaleText(LOCALE_SSHORTDATE);
  locale.time_format = LocaleText(LOCALE_STIMEFORMAT);
  locale.morning_symbol = LocaleText(LOCALE_S1159);
  locale.afternoon_symbol = LocaleText(LOCALE_S2359);
  locale.currency_symbol = LocaleText(LOCALE_SCURRENCY);
  const LANGID language = GetSystemDefaultLangID();
  wchar_t name[256] = {};
  VerLanguageNameW(language, name, static_cast<DWORD>(std::size(name)));
  locale.language_name = WideBufferToUtf8(name, std::size(name));
  locale.language_id = language;
  return locale;
}

}  // namespace korvane
