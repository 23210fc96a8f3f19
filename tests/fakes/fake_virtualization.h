/*
 * Answers with a copy of whatever evidence the test has stored in it.
 */
#pragma once

#include "platform/virtualization.h"

namespace korvane::testing {

struct FakeVirtualizationSource : VirtualizationSource {
  VirtualizationEvidence evidence;
  VirtualizationEvidence Evidence() const override { return evidence; }
};

}  // namespace korvane::testing
