#include "platform/x86/fdiv_check.h"

namespace korvane {
namespace {

constexpr double kDividend = 4195835.0;
constexpr double kDivisor = 3145727.0;

}  // namespace

bool IsCorrectFdivQuotient(double quotient) {
  const double remainder = kDividend - quotient * kDivisor;
  // A correct divider leaves at most rounding noise; the flawed one 256.
  return remainder < 1.0 && remainder > -1.0;
}

bool IsFdivOk() {
  // volatile keeps the compiler from folding the division at build time.
  volatile double dividend = kDividend;
  volatile double divisor = kDivisor;
  return IsCorrectFdivQuotient(dividend / divisor);
}

}  // namespace korvane
