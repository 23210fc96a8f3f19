#pragma once
// The installed font families.

namespace korvane {

class FontSource {
 public:
  virtual ~FontSource() = default;
};

}  // namespace korvane
