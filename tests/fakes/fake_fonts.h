/*
 * Returns the font families a test has listed, in the same order and unfiltered.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/fonts.h"

namespace korvane::testing {

struct FakeFontSource : FontSource {
  std::vector<std::string> families;
  std::vector<std::string> FontFamilies() const override { return families; }
};

}  // namespace korvane::testing
