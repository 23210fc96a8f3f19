#pragma once

#include "platform/fonts.h"

namespace korvane {

// Family names from fontconfig: every family name of every installed font
// (kept in the fontconfig cache while the fonts and configuration are unchanged).
class LinuxFontSource : public FontSource {
 public:
  std::vector<std::string> FontFamilies() const override;
};

}  // namespace korvane
