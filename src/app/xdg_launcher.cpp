#include "app/xdg_launcher.h"

namespace korvane {

void XdgOpenLauncher::OpenFile(const std::string& path) {
  // The path is one argument, unchanged and unquoted; a failure to start is
  // deliberately not reported.
  (void)runner_.StartDetached("xdg-open", {path});
}

}  // namespace korvane
