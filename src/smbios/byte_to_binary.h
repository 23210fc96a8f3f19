#pragma once

#include <cstdint>
#include <string>

namespace korvane {

// Eight characters "0" or "1", bit 7 first.
std::string ByteToBinary(uint8_t value);

}  // namespace korvane
