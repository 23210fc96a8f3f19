#pragma once
// Applications the user installed by placing desktop entries in his own
// applications folder.

#include <string>
#include <string_view>
#include <vector>

#include "platform/software.h"

namespace korvane {

// The application a desktop entry describes: its Name, and its version when
// the entry states one (the "Version" key is the version of the entry format,
// not of the application, and is not used). An empty name when the entry is
// not an application or marks a removed one (Hidden=true).
InstalledApp ParseDesktopEntryApp(std::string_view text);

// Every application entry (*.desktop) directly in `folder`, in folder order.
std::vector<InstalledApp> ReadDesktopEntryApps(const std::string& folder);

}  // namespace korvane
