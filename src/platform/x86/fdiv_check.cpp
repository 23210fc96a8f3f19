#include "platform/x86/fdiv_check.h"

namespace korvane {

bool IsFdivOk() {
  // volatile keeps the compiler from folding the division at build time.
  volatile double dividend = 4195835.0;
  volatile double divisor = 3145727.0;
  const double quotient = dividend / divisor;
  const double remainder = dividend - quotient * divisor;
  // A correct divider leaves at most rounding noise; the flawed one 256.
  return remainder < 1.0 && remainder > -1.0;
}

}  // namespace korvane
