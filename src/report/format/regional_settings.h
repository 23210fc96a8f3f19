#pragma once
// Dates and times in the user's regional settings: the short date and long
// time pictures of RegionalSettings (platform/locale_info.h), which the
// platform read once when it was made. All texts are UTF-8.

#include <ctime>
#include <string>

#include "platform/locale_info.h"

namespace korvane {

// The short date, then, unless the time is exactly midnight, a blank and the
// long time.
std::string FormatDateTime(const RegionalSettings& regional, const std::tm& local);
std::string FormatShortDate(const RegionalSettings& regional, const std::tm& local);
std::string FormatLongTime(const RegionalSettings& regional, const std::tm& local);
// The long time without the picture's zone pieces, for a span of time.
std::string FormatLongTimeWithoutZone(const RegionalSettings& regional, const std::tm& local);

}  // namespace korvane
