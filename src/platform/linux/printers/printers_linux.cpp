#include "platform/linux/printers/printers_linux.h"

#include <sys/stat.h>

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/linux/libs/cups_library_linux.h"
#include "platform/linux/support/deadline_setting_linux.h"
#include "platform/linux/support/source_notes_linux.h"

namespace korvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kDefaultDeadline{1000};
// How often a request that waits for an answer looks at the deadline.
constexpr double kWaitStepSeconds = 0.1;

bool IsSocket(const char* path) {
  struct stat st {};
  return stat(path, &st) == 0 && S_ISSOCK(st.st_mode);
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Whether a scheduler is named (environment or client.conf) or listens on
// the default socket; libcups is loaded only then.
bool SchedulerConfigured() {
  const char* server = std::getenv("CUPS_SERVER");
  if (server != nullptr && *server != '\0') return true;
  const char* home = std::getenv("HOME");
  if (IsFile("/etc/cups/client.conf") || (home != nullptr && IsFile(std::string(home) + "/.cups/client.conf"))) {
    return true;
  }
  return IsSocket("/run/cups/cups.sock") || IsSocket("/var/run/cups/cups.sock");
}

struct HttpCloser {
  void operator()(http_t* http) const { Cups()->httpClose(http); }
};

// The answer of the scheduler, or why there is none.
struct PrinterQuery {
  std::vector<std::string> names;
  std::string failure;  // empty when the scheduler answered
};

// Keeps waiting for an answer while the deadline is ahead.
int WaitUntilDeadline(http_t*, void* deadline) { return Clock::now() < *static_cast<Clock::time_point*>(deadline); }

PrinterQuery AskScheduler(Clock::time_point deadline) {
  const CupsLibrary* cups = Cups();
  if (cups == nullptr) return {};
  const char* server = cups->cupsServer();  // CUPS_SERVER, client.conf or the default socket
  if (server == nullptr || *server == '\0') return {};
  if (server[0] == '/' && !IsSocket(server)) return {};
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  const int connect_ms = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 1));
  std::unique_ptr<http_t, HttpCloser> http(
      cups->httpConnect2(server, cups->ippPort(), nullptr, AF_UNSPEC, cups->cupsEncryption(), 1, connect_ms, nullptr));
  if (!http) return {{}, "it could not be reached"};
  cups->httpSetTimeout(http.get(), kWaitStepSeconds, WaitUntilDeadline, &deadline);
  cups_dest_t* dests = nullptr;
  const int count = cups->cupsGetDests2(http.get(), &dests);
  PrinterQuery query;
  for (int i = 0; i < count; ++i) {
    // Saved instances of a printer ("name/instance") are not printers of their own.
    if (dests[i].instance == nullptr && dests[i].name != nullptr) query.names.emplace_back(dests[i].name);
  }
  cups->cupsFreeDests(count, dests);
  // No printers at all is an answer too ("not found").
  const ipp_status_t status = cups->cupsLastError();
  if (count == 0 && status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND) {
    const char* text = cups->cupsLastErrorString();
    query.failure = std::string("it failed (") + (text != nullptr ? text : "no reason given") + ")";
  }
  return query;
}

// A query on a helper thread; an abandoned one ends by itself.
struct PendingQuery {
  std::mutex mutex;
  std::condition_variable finished;
  std::optional<PrinterQuery> result;
};

}  // namespace

std::chrono::milliseconds DefaultPrinterDeadline() {
  return DeadlineSetting("KORVANE_PRINTERS_TIMEOUT_MS", kDefaultDeadline);
}

std::vector<std::string> LinuxPrinterSource::PrinterNames() const {
  if (!SchedulerConfigured() || Cups() == nullptr) return {};
  const Clock::time_point deadline = Clock::now() + deadline_;
  auto pending = std::make_shared<PendingQuery>();
  std::thread([pending, deadline] {
    PrinterQuery query = AskScheduler(deadline);
    const std::lock_guard<std::mutex> lock(pending->mutex);
    pending->result = std::move(query);
    pending->finished.notify_one();
  }).detach();
  std::unique_lock<std::mutex> lock(pending->mutex);
  // The requests themselves give up at the deadline; the thread is waited
  // for a little longer before it is left to end alone.
  if (!pending->finished.wait_until(lock, deadline + deadline_ / 4, [&] { return pending->result.has_value(); })) {
    NoteForReport("The printer list is empty: the print service did not answer within " +
                  std::to_string(deadline_.count()) + " ms.");
    return {};
  }
  if (!pending->result->failure.empty()) {
    NoteForReport("The printer list is empty: the print service was asked, but " + pending->result->failure + ".");
  }
  return std::move(pending->result->names);
}

}  // namespace korvane
