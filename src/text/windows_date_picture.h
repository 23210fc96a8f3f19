#pragma once
// Windows date and time pictures ("M/d/yyyy", "h:mm:ss tt") in the strftime
// form the report formats with. Plain text work, no system call.

#include <string>

namespace korvane {

// Letters runs become strftime conversions ("#": without leading zero, the
// C library of Windows understands it); quoted text and other characters
// stay literal, "%" doubled.
std::string StrftimePictureOfWindowsPicture(const std::string& picture);

}  // namespace korvane
