#pragma once

#include "platform/power.h"

namespace korvane::testing {

struct FakePowerSource : PowerSource {
};

}  // namespace korvane::testing
