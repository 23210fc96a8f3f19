#pragma once
// The user's regional settings as read once at start: date and time pictures
// and number separators. All texts are UTF-8.

#include <ctime>
#include <string>

namespace korvane {

struct RegionalSettings {
  std::string short_date_format = "%m/%d/%y";  // strftime picture
  std::string long_time_format = "%H:%M:%S";   // strftime picture
  std::string decimal_separator = ".";
  std::string thousand_separator = ",";

  // Reads the settings of the current C locale (after setlocale(LC_ALL, "")).
  static void InitFromLocale();
  static const RegionalSettings& Current();
  static void Use(const RegionalSettings& settings);

  // The short date, then, unless the time is exactly midnight, a blank and
  // the long time.
  std::string FormatDateTime(const std::tm& local) const;
  std::string FormatShortDate(const std::tm& local) const;
  std::string FormatLongTime(const std::tm& local) const;
  // The long time without the picture's zone pieces, for a span of time.
  std::string FormatLongTimeWithoutZone(const std::tm& local) const;
};

}  // namespace korvane
