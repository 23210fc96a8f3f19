/*
 * Gives Linux its own DriveSource type, adding nothing to the base.
 */
#pragma once

#include "platform/drives.h"

namespace korvane {

class LinuxDriveSource : public DriveSource {
 public:
};

}  // namespace korvane
