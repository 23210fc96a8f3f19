#pragma once

#include <string>
#include <string_view>

#include "platform/locale_info.h"

namespace korvane {

// The settings of the process's locale (set from the environment at start)
// and of its time zone.
class LinuxLocaleSource : public LocaleSource {
 public:
  explicit LinuxLocaleSource(std::string zoneinfo_root = "/usr/share/zoneinfo")
      : zoneinfo_root_(std::move(zoneinfo_root)) {}
  LocaleInfo Locale() const override;

 private:
  std::string zoneinfo_root_;
};

// The IANA name of the zone a TZ value or /etc/localtime link names, or empty.
std::string ZoneNameFromPath(std::string_view path, std::string_view zoneinfo_root);

}  // namespace korvane
