#pragma once

#include "platform/network.h"

namespace korvane::testing {

struct FakeNetworkSource : NetworkSource {
};

}  // namespace korvane::testing
