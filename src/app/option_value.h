#pragma once
// The stored form of an option: the texts "True" and "False".

#include <stdexcept>
#include <string>
#include <string_view>

namespace korvane {

// A stored text that is neither a number nor "True"/"False".
class InvalidOptionValue : public std::runtime_error {
 public:
  explicit InvalidOptionValue(const std::string& stored);
};

// A number (blanks around it allowed, sign, digits with decimal_separator,
// exponent) is false when zero and true otherwise; else "True" or "False" in
// any letter case. Anything else, the empty text included, throws
// InvalidOptionValue.
bool ReadOptionValue(std::string_view stored, std::string_view decimal_separator);

// "True" or "False", always in that letter case.
const char* OptionValueText(bool value);

}  // namespace korvane
