#pragma once
// The installed font families.

#include <string>
#include <vector>

namespace korvane {

class FontSource {
 public:
  virtual ~FontSource() = default;
  // The family names of the installed fonts (UTF-8), as the font system
  // gives them: in any order and possibly repeated.
  virtual std::vector<std::string> FontFamilies() const = 0;
};

}  // namespace korvane
