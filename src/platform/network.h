#pragma once
// Network interfaces, their addresses and the name servers.

namespace korvane {

class NetworkSource {
 public:
  virtual ~NetworkSource() = default;
};

}  // namespace korvane
