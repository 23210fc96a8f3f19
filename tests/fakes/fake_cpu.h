/*
 * Answers CPU queries from two public fields, read at each call, so tests can change them midway.
 */
#pragma once

#include "platform/cpu.h"

namespace korvane::testing {

struct FakeCpuSource : CpuSource {
  CpuDescription description;
  CpuFeatures features;
  CpuDescription Describe() const override { return description; }
  CpuFeatures Features() const override { return features; }
};

}  // namespace korvane::testing
