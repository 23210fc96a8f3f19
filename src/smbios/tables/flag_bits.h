#pragma once
// A flag field as the records read it: the raw value and the names of its
// bits (bit 0 first, an empty name for a reserved bit), so that a reader
// gets the names of the bits that are set while reserved bits stay in the
// raw value.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace korvane {

struct FlagBits {
  // None when the field lies past its structure's Length.
  std::optional<uint32_t> bits;
  std::span<const std::string_view> names;

  // The names of the set bits that have one, bit 0 first.
  std::vector<std::string_view> SetNames() const {
    std::vector<std::string_view> set;
    for (size_t bit = 0; bits && bit < names.size() && bit < 32; ++bit) {
      if (((*bits >> bit) & 1u) != 0 && !names[bit].empty()) set.push_back(names[bit]);
    }
    return set;
  }
};

}  // namespace korvane
