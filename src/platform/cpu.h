#pragma once
// Processor values: identification, frequencies and feature flags.

namespace korvane {

class CpuSource {
 public:
  virtual ~CpuSource() = default;
};

}  // namespace korvane
