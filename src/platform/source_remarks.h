#pragma once
// What the value sources could not read, and why, for the report's remarks
// (a file that is no plain file, a print service that did not answer).

#include <string>
#include <vector>

namespace korvane {

class SourceRemarks {
 public:
  virtual ~SourceRemarks() = default;
  // The remarks made since the last call, in the order they were made.
  virtual std::vector<std::string> Take() = 0;
};

}  // namespace korvane
