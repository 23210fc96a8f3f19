#pragma once

namespace korvane {

// Divides the classic pair of numbers that the flawed Pentium divider got
// wrong and checks the result; true when the processor divides correctly.
bool IsFdivOk();

// The check itself, on a quotient of that pair (4195835 / 3145727): true when
// it is the correct one, false for the flawed divider's 1.333739068902037.
// Apart from the division so that the check can be given the flawed quotient.
bool IsCorrectFdivQuotient(double quotient);

}  // namespace korvane
