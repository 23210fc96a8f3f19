#include "platform/linux/printers/printers_linux.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/linux/libs/cups_library_linux.h"

namespace korvane {
namespace {

constexpr int kConnectTimeoutMs = 300;
constexpr double kAnswerTimeoutSeconds = 3.0;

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

}  // namespace

std::vector<std::string> LinuxPrinterSource::PrinterNames() const {
  if (!SchedulerConfigured()) return {};
  const CupsLibrary* cups = Cups();
  if (cups == nullptr) return {};
  const char* server = cups->cupsServer();  // CUPS_SERVER, client.conf or the default socket
  if (server == nullptr || *server == '\0') return {};
  if (server[0] == '/' && !IsSocket(server)) return {};
  std::unique_ptr<http_t, HttpCloser> http(cups->httpConnect2(server, cups->ippPort(), nullptr, AF_UNSPEC,
                                                              cups->cupsEncryption(), 1, kConnectTimeoutMs, nullptr));
  if (!http) return {};
  // A scheduler that accepts but does not answer is given up after a while.
  cups->httpSetTimeout(
      http.get(), kAnswerTimeoutSeconds, [](http_t*, void*) { return 0; }, nullptr);
  cups_dest_t* dests = nullptr;
  const int count = cups->cupsGetDests2(http.get(), &dests);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    // Saved instances of a printer ("name/instance") are not printers of their own.
    if (dests[i].instance == nullptr && dests[i].name != nullptr) names.emplace_back(dests[i].name);
  }
  cups->cupsFreeDests(count, dests);
  return names;
}

}  // namespace korvane
