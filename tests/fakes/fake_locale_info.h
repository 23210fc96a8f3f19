#pragma once

#include "platform/locale_info.h"

namespace korvane::testing {

struct FakeLocaleSource : LocaleSource {
};

}  // namespace korvane::testing
