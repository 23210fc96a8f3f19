/*
 * Gives Linux its own FontSource type, adding nothing to the base.
 */
#pragma once

#include "platform/fonts.h"

namespace korvane {

class LinuxFontSource : public FontSource {
 public:
};

}  // namespace korvane
