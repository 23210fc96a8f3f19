#pragma once

#include "platform/cpu.h"

namespace korvane::testing {

struct FakeCpuSource : CpuSource {
};

}  // namespace korvane::testing
