#include "platform/linux/printers_linux.h"

#include <cups/cups.h>
#include <sys/stat.h>

#include <memory>

namespace korvane {
namespace {

constexpr int kConnectTimeoutMs = 300;
constexpr double kAnswerTimeoutSeconds = 3.0;

bool IsSocket(const char* path) {
  struct stat st {};
  return stat(path, &st) == 0 && S_ISSOCK(st.st_mode);
}

struct HttpCloser {
  void operator()(http_t* http) const { httpClose(http); }
};

}  // namespace

std::vector<std::string> LinuxPrinterSource::PrinterNames() const {
  const char* server = cupsServer();  // CUPS_SERVER, client.conf or the default socket
  if (server == nullptr || *server == '\0') return {};
  if (server[0] == '/' && !IsSocket(server)) return {};
  std::unique_ptr<http_t, HttpCloser> http(
      httpConnect2(server, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs, nullptr));
  if (!http) return {};
  // A scheduler that accepts but does not answer is given up after a while.
  httpSetTimeout(
      http.get(), kAnswerTimeoutSeconds, [](http_t*, void*) { return 0; }, nullptr);
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(http.get(), &dests);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    // Saved instances of a printer ("name/instance") are not printers of their own.
    if (dests[i].instance == nullptr && dests[i].name != nullptr) names.emplace_back(dests[i].name);
  }
  cupsFreeDests(count, dests);
  return names;
}

}  // namespace korvane
