#pragma once

#include "platform/smbios_table.h"

namespace korvane::testing {

struct FakeSmbiosTableSource : SmbiosTableSource {
};

}  // namespace korvane::testing
