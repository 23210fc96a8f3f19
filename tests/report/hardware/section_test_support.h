#pragma once
// Helpers of the hardware section tests: the lines a section writes for a
// hand-made table, and readable test names for the real tables.

#include <initializer_list>
#include <string>
#include <vector>

#include "fakes/test_support.h"
#include "report/hardware/golden_support.h"

namespace korvane::testing {

inline std::vector<std::string> SectionLines(SectionWriter writer, const SmbiosTableBuilder& builder) {
  return SplitCrLf(RenderHardwareSection(writer, builder.Table()));
}

struct NamedSection {
  SectionWriter writer;
  const char* name;  // the writer's name, also the golden file's name
};

// Renders each section for the real table `fixture` and compares it with its
// reviewed expected file.
inline void ExpectSectionsMatchGolden(const std::string& fixture, std::initializer_list<NamedSection> sections) {
  for (const NamedSection& section : sections) {
    ExpectMatchesGolden(RenderHardwareSectionFromDump(section.writer, SmbiosFixturePath(fixture)), fixture,
                        section.name);
  }
}

// A fixture name as a test name ("dell-poweredge-r630" -> "dell_poweredge_r630").
struct FixtureTestName {
  template <typename ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    std::string name = info.param;
    for (char& c : name) {
      if (c == '-') c = '_';
    }
    return name;
  }
};

}  // namespace korvane::testing
