/*
 * Declares a CpuSource subclass that adds no members of its own.
 */
#pragma once

#include "platform/cpu.h"

namespace korvane {

class LinuxCpuSource : public CpuSource {
 public:
};

}  // namespace korvane
