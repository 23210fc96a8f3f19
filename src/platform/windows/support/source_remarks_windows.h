#pragma once
// The remarks of the Windows back end: one log for the process, since the
// registry and the system it describes are the process's too.

#include <memory>

#include "platform/source_remarks.h"

namespace korvane {

std::shared_ptr<SourceRemarks> WindowsSourceRemarks();

}  // namespace korvane
