/*
 * Reads the locale at two moments and from two places. The constructor takes the regional settings
 * from the user's default locale once and keeps them, with its date and time pictures converted.
 * Locale() asks at each call, uses the calling thread's locale and returns the pictures in
 * Windows' own notation, so the two can differ.
 */
#include "platform/windows/settings/locale_info_windows.h"

#include <windows.h>

#include <iterator>

#include "text/wide_text.h"
#include "text/windows_date_picture.h"

namespace korvane {
namespace {

// The calling thread's locale.
std::string LocaleText(LCTYPE item) {
  wchar_t buffer[256] = {};
  if (GetLocaleInfoW(GetThreadLocale(), item, buffer, static_cast<int>(std::size(buffer))) <= 0) return {};
  return WideBufferToUtf8(buffer, std::size(buffer));
}

// The user's default locale, or `fallback` when the value cannot be read.
std::string UserLocaleValue(LCTYPE item, const char* fallback) {
  wchar_t buffer[128] = {};
  const int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, item, buffer, static_cast<int>(std::size(buffer)));
  // Zero means failure, so a converted picture always has some text to start from.
  if (n <= 0) return fallback;
  return WideBufferToUtf8(buffer, std::size(buffer));
}

}  // namespace

WindowsLocaleSource::WindowsLocaleSource() {
  regional_.short_date_format = StrftimePictureOfWindowsPicture(UserLocaleValue(LOCALE_SSHORTDATE, "M/d/yyyy"));
  regional_.long_time_format = StrftimePictureOfWindowsPicture(UserLocaleValue(LOCALE_STIMEFORMAT, "h:mm:ss tt"));
  regional_.decimal_separator = UserLocaleValue(LOCALE_SDECIMAL, ".");
  regional_.thousand_separator = UserLocaleValue(LOCALE_STHOUSAND, "");
}

LocaleInfo WindowsLocaleSource::Locale() const {
  LocaleInfo locale;
  TIME_ZONE_INFORMATION zone{};
  // On failure the zone's fields keep their defaults. Bias is what is added to local time to get
  // UTC, so a zone one hour ahead of UTC gives -60.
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
  // The language is the system's default, not that of the thread or the user.
  const LANGID language = GetSystemDefaultLangID();
  wchar_t name[256] = {};
  VerLanguageNameW(language, name, static_cast<DWORD>(std::size(name)));
  locale.language_name = WideBufferToUtf8(name, std::size(name));
  locale.language_id = language;
  return locale;
}

}  // namespace korvane
