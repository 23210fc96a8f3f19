#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace korvane {

// The description of a set type of the record classes: the names of its
// elements in element order (as declared) and the width of its storage in
// bytes.
struct TSetTypeInfo {
  std::span<const std::string_view> element_names;
  size_t width;
};

}  // namespace korvane
