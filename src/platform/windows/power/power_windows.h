/*
 * Declares a power source that keeps no state between calls.
 */
#pragma once

#include "platform/power.h"

namespace korvane {

// GetSystemPowerStatus.
class WindowsPowerSource : public PowerSource {
 public:
  PowerStatus Status() const override;
};

}  // namespace korvane
