#pragma once

namespace korvane {

// Divides the classic pair of numbers that the flawed Pentium divider got
// wrong and checks the result; true when the processor divides correctly.
bool IsFdivOk();

}  // namespace korvane
