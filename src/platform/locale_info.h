#pragma once
// The user's date, time, language and currency settings. All texts are UTF-8.

#include <string>

namespace korvane {

struct LocaleInfo {
  std::string time_zone;           // the zone's name, else its standard-time name
  int time_zone_bias_minutes = 0;  // standard time: UTC minus local time
  std::string long_date_format;
  std::string short_date_format;
  std::string time_format;
  std::string morning_symbol;
  std::string afternoon_symbol;
  std::string currency_symbol;
  std::string language_name;  // for example "English (United States)"
  int language_id = 0;        // 0 where the system has no numeric language id
};

// What the report formats dates, times and real numbers with: the user's
// short date and long time pictures (in strftime form) and number
// separators, as read when the program started.
struct RegionalSettings {
  std::string short_date_format = "%m/%d/%y";
  std::string long_time_format = "%H:%M:%S";
  std::string decimal_separator = ".";
  std::string thousand_separator = ",";
};

class LocaleSource {
 public:
  virtual ~LocaleSource() = default;
  virtual LocaleInfo Locale() const = 0;
  virtual RegionalSettings Regional() const = 0;
};

}  // namespace korvane
