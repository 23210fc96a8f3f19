/*
 * Derives a Linux desktop source from DesktopSource, adding no members.
 */
#pragma once

#include "platform/desktop.h"

namespace korvane {

class LinuxDesktopSource : public DesktopSource {
 public:
};

}  // namespace korvane
