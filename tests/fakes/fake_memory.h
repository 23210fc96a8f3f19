#pragma once

#include "platform/memory.h"

namespace korvane::testing {

struct FakeMemorySource : MemorySource {
};

}  // namespace korvane::testing
