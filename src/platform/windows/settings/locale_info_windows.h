#pragma once

#include "platform/locale_info.h"

namespace korvane {

// GetTimeZoneInformation and GetLocaleInfo of the user's locale.
class WindowsLocaleSource : public LocaleSource {
 public:
  LocaleInfo Locale() const override;
};

}  // namespace korvane
