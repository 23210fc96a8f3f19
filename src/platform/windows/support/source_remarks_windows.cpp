/*
 * Creates the process's remark log on first use and shares it.
 */
#include "platform/windows/support/source_remarks_windows.h"

namespace korvane {

std::shared_ptr<SourceRemarks> WindowsSourceRemarks() {
  static const auto remarks = std::make_shared<SourceRemarks>();
  return remarks;
}

}  // namespace korvane
