#pragma once
// Where the raw SMBIOS structure table comes from.

namespace korvane {

class SmbiosTableSource {
 public:
  virtual ~SmbiosTableSource() = default;
};

}  // namespace korvane
