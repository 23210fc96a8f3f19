#pragma once
// A system call that may block for long (WMI, a folder on an offline network
// share) run on a thread of its own and waited for until a deadline. A call
// that misses it is left to finish on its own; the caller goes on without
// its answer.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace korvane {

// The work's result, or nullopt when it is not done by the deadline. The
// work must not throw and must own everything it uses.
template <typename T>
std::optional<T> WithDeadline(std::function<T()> work, std::chrono::milliseconds deadline) {
  struct Answer {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<T> value;
  };
  auto answer = std::make_shared<Answer>();
  std::thread([answer, work = std::move(work)] {
    T value = work();
    const std::lock_guard<std::mutex> lock(answer->mutex);
    answer->value = std::move(value);
    answer->done.notify_all();
  }).detach();
  std::unique_lock<std::mutex> lock(answer->mutex);
  if (!answer->done.wait_for(lock, deadline, [&answer] { return answer->value.has_value(); })) return std::nullopt;
  return std::move(answer->value);
}

}  // namespace korvane
