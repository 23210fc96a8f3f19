#pragma once
// What the SMBIOS table tells the virtualisation classifier: the BIOS
// characteristic "virtual machine" and the vendor and product strings.

#include "report/inventory/virtualization_classifier.h"
#include "smbios/smbios_reader.h"

namespace korvane {

SmbiosVirtualizationFacts FactsOfTable(const TSmbiosReader& reader);

}  // namespace korvane
