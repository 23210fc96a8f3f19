#pragma once

#include "platform/fonts.h"

namespace korvane {

// EnumFontFamiliesEx over every character set of the screen.
class WindowsFontSource : public FontSource {
 public:
  std::vector<std::string> FontFamilies() const override;
};

}  // namespace korvane
