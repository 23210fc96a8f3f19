/*
 * Gives Linux its own FolderSource type, adding nothing to the base.
 */
#pragma once

#include "platform/folders.h"

namespace korvane {

class LinuxFolderSource : public FolderSource {
 public:
};

}  // namespace korvane
