#pragma once

#include "platform/drives.h"

namespace korvane::testing {

struct FakeDriveSource : DriveSource {
};

}  // namespace korvane::testing
