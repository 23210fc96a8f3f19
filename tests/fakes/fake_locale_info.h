#pragma once

#include "platform/locale_info.h"

namespace korvane::testing {

struct FakeLocaleSource : LocaleSource {
  LocaleInfo locale;
  LocaleInfo Locale() const override { return locale; }
};

}  // namespace korvane::testing
