#pragma once

#include "platform/folders.h"

namespace korvane::testing {

struct FakeFolderSource : FolderSource {
};

}  // namespace korvane::testing
