// The regional settings on POSIX systems: the C locale's date and time
// pictures and separators.

#include <langinfo.h>

#include "report/format/regional_settings.h"
#include "text/code_set.h"

namespace korvane {
namespace {

std::string LocaleText(nl_item item, const char* fallback) {
  const char* value = nl_langinfo(item);
  if (value == nullptr || *value == '\0') return fallback;
  return CodeSet::DecodeLocaleText(value);
}

}  // namespace

void RegionalSettings::InitFromLocale() {
  RegionalSettings settings;
  settings.short_date_format = LocaleText(D_FMT, "%m/%d/%y");
  settings.long_time_format = LocaleText(T_FMT, "%H:%M:%S");
  settings.decimal_separator = LocaleText(RADIXCHAR, ".");
  const char* thousands = nl_langinfo(THOUSEP);
  settings.thousand_separator = thousands == nullptr ? "" : CodeSet::DecodeLocaleText(thousands);
  Use(settings);
}

}  // namespace korvane
