/*
 * Walks a set's bits from the lowest up and joins the names of those that are on: bits 0 and 2
 * with the names A, B and C give "A,C".
 */
#include "report/hardware/set_name_list.h"

#include <algorithm>

namespace korvane {

std::string SetToNameList(const TSetTypeInfo& type, uint32_t set_bits) {
  // The limit of 32 keeps the shift below the width of set_bits, beyond which it would be
  // undefined.
  const size_t elements = std::min<size_t>(type.width * 8, 32);
  std::string names;
  for (size_t element = 0; element < elements; ++element) {
    if (((set_bits >> element) & 1u) == 0) continue;
    if (!names.empty()) names += ',';
    if (element < type.element_names.size()) {
      names += type.element_names[element];
    } else {
      names += std::to_string(element);
    }
  }
  return names;
}

}  // namespace korvane
