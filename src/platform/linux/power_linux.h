#pragma once

#include "platform/power.h"

namespace korvane {

class LinuxPowerSource : public PowerSource {
 public:
};

}  // namespace korvane
