#pragma once

#include <string>

#include "platform/identity.h"

namespace korvane::testing {

struct FakeIdentitySource : IdentitySource {
  std::string computer_name = "TESTPC";
  bool is_64bit_os = true;
  std::string ComputerName() const override { return computer_name; }
  bool Is64BitOS() const override { return is_64bit_os; }
};

}  // namespace korvane::testing
