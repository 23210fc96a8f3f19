#pragma once
// A C stream closed when it goes out of scope.

#include <cstdio>
#include <memory>

namespace korvane {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace korvane
