#pragma once

#include "platform/fonts.h"

namespace korvane::testing {

struct FakeFontSource : FontSource {
};

}  // namespace korvane::testing
