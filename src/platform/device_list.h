#pragma once
// What every device list of the platform shares: whether the system could be
// asked at all, beside the items it gave.

#include <cstdint>
#include <vector>

namespace korvane {

enum class DeviceListState : uint8_t {
  // This system has no source for the list (or the back end does not read
  // it): the section says it is not available rather than "none".
  kNotAvailable,
  // The system was asked; the items are all it has (possibly none).
  kListed,
  // The source exists but could not be read (refused, failed).
  kUnreadable,
};

template <typename Item>
struct DeviceList {
  DeviceListState state = DeviceListState::kNotAvailable;
  std::vector<Item> items;
};

}  // namespace korvane
