#pragma once

#include <string>
#include <string_view>

#include "platform/locale_info.h"

namespace korvane {

// The settings of the process's locale (set from the environment at start)
// and of its time zone. The regional settings are read when the source is
// made, after the locale is set.
class LinuxLocaleSource : public LocaleSource {
 public:
  explicit LinuxLocaleSource(std::string zoneinfo_root = "/usr/share/zoneinfo");
  LocaleInfo Locale() const override;
  RegionalSettings Regional() const override { return regional_; }

 private:
  std::string zoneinfo_root_;
  RegionalSettings regional_;
};

// The IANA name of the zone a TZ value or /etc/localtime link names, or empty.
std::string ZoneNameFromPath(std::string_view path, std::string_view zoneinfo_root);

}  // namespace korvane
