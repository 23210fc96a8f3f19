/*
 * Reports the memory status a test has set, unchanged, at every call.
 */
#pragma once

#include "platform/memory.h"

namespace korvane::testing {

struct FakeMemorySource : MemorySource {
  MemoryStatus status;
  MemoryStatus Status() const override { return status; }
};

}  // namespace korvane::testing
