#pragma once
// Reading the works listing straight from the registry's text: one pass that
// checks the whole file is valid JSON and picks out the few members a listing
// shows, without building the boreholes in memory.
#include <optional>
#include <string_view>
#include <vector>

#include "taludex_obras.h"

namespace taludex::obras {

// The works in file order, or nothing when the text is not a registry (not
// valid UTF-8 JSON, not an object, "obras" present but not a list).
std::optional<std::vector<ItemObra>> ler_listagem(std::string_view texto);

}  // namespace taludex::obras
