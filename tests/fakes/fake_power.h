/*
 * Reports the power status a test has set, without interpretation.
 */
#pragma once

#include "platform/power.h"

namespace korvane::testing {

struct FakePowerSource : PowerSource {
  PowerStatus status;
  PowerStatus Status() const override { return status; }
};

}  // namespace korvane::testing
