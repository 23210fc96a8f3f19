#pragma once

#include <string_view>

namespace korvane {

// The version gates of the decoders compare the reader's version text with a
// fixed text character by character from the left (an ordinal comparison),
// so "2.10" sorts before "2.7". True when `version` does not sort before `gate`.
inline bool SmbiosVersionNotBefore(std::string_view version, std::string_view gate) {
  return version.compare(gate) >= 0;
}

}  // namespace korvane
