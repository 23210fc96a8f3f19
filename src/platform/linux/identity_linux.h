/*
 * Answers from gethostname and uname on each call, keeping no state.
 */
#pragma once

#include "platform/identity.h"

namespace korvane {

class LinuxIdentitySource : public IdentitySource {
 public:
  std::string ComputerName() const override;
  bool Is64BitOS() const override;
};

}  // namespace korvane
