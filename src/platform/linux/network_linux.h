#pragma once

#include "platform/network.h"

namespace korvane {

class LinuxNetworkSource : public NetworkSource {
 public:
};

}  // namespace korvane
