/*
 * Makes LinuxSmbiosTableSource a kind of SmbiosTableSource, usable through that interface.
 */
#pragma once

#include "platform/smbios_table.h"

namespace korvane {

class LinuxSmbiosTableSource : public SmbiosTableSource {
 public:
};

}  // namespace korvane
