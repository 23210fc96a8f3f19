#pragma once
// Printing a set of enumeration elements by their names.

#include <cstdint>
#include <string>

#include "smbios/records/set_type_info.h"

namespace korvane {

// The names of the elements in `set_bits` (bit i = element i), in ascending
// element order, joined by "," without blanks; empty for the empty set. Only
// the bits the set type stores are examined (at most elements 0 to 31). An
// element the type does not name is given as its number.
std::string SetToNameList(const TSetTypeInfo& type, uint32_t set_bits);

}  // namespace korvane
