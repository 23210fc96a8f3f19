#pragma once

#include "platform/locale_info.h"

namespace korvane {

// GetTimeZoneInformation and GetLocaleInfo of the user's locale. The
// regional settings are read when the source is made.
class WindowsLocaleSource : public LocaleSource {
 public:
  WindowsLocaleSource();
  LocaleInfo Locale() const override;
  RegionalSettings Regional() const override { return regional_; }

 private:
  RegionalSettings regional_;
};

}  // namespace korvane
