#pragma once
// Maker names of PNP ids, from the text of a PNP id list as the system keeps
// it (hwdata's pnp.ids: "DEL<TAB>Dell Inc." a line). The list is the
// system's; none is built in.

#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// The name of `id` in the list; unset when the list does not name it.
std::optional<std::string> FindPnpIdName(std::string_view list_text, std::string_view id);

}  // namespace korvane
