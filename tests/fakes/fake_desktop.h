#pragma once

#include "platform/desktop.h"

namespace korvane::testing {

struct FakeDesktopSource : DesktopSource {
};

}  // namespace korvane::testing
