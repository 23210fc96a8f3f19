#pragma once

#include "platform/software.h"

namespace korvane::testing {

struct FakeSoftwareSource : SoftwareSource {
};

}  // namespace korvane::testing
