/*
 * Derives a memory source from MemorySource without adding members.
 */
#pragma once

#include "platform/memory.h"

namespace korvane {

class LinuxMemorySource : public MemorySource {
 public:
};

}  // namespace korvane
