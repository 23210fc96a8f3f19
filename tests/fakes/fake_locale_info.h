/*
 * Answers locale and regional queries from two separate fields; changing one does not update the
 * other.
 */
#pragma once

#include "platform/locale_info.h"

namespace korvane::testing {

struct FakeLocaleSource : LocaleSource {
  LocaleInfo locale;
  RegionalSettings regional;
  LocaleInfo Locale() const override { return locale; }
  RegionalSettings Regional() const override { return regional; }
};

}  // namespace korvane::testing
