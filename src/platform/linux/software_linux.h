/*
 * Derives a software source from SoftwareSource without declaring members of its own.
 */
#pragma once

#include "platform/software.h"

namespace korvane {

class LinuxSoftwareSource : public SoftwareSource {
 public:
};

}  // namespace korvane
