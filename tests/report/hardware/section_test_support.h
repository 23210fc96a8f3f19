#pragma once
// Helpers of the hardware section tests: the lines a section writes for a
// hand-made table.

#include <string>
#include <vector>

#include "fakes/test_support.h"
#include "report/hardware/golden_support.h"

namespace korvane::testing {

inline std::vector<std::string> SectionLines(SectionWriter writer, const SmbiosTableBuilder& builder) {
  return SplitCrLf(RenderHardwareSection(writer, builder.Table()));
}

}  // namespace korvane::testing
