#pragma once

#include "platform/identity.h"

namespace korvane {

class LinuxIdentitySource : public IdentitySource {
 public:
  std::string ComputerName() const override;
};

}  // namespace korvane
