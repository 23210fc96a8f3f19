#pragma once
// What a source noticed while answering that the user should hear of once
// the report is done: a value it found unreadable and gave as unknown. The
// export hands these on to its notifier after each section.

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace korvane {

class SourceRemarks {
 public:
  void Add(std::string text) {
    const std::lock_guard<std::mutex> lock(mutex_);
    texts_.push_back(std::move(text));
  }
  // The remarks since the last call, oldest first.
  std::vector<std::string> Take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(texts_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> texts_;
};

}  // namespace korvane
