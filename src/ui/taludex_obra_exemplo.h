#pragma once
// The example work as the program carries it, in its resources: every
// installer has it, wherever the examples folder went.
#include <filesystem>

#include "core/taludex_config.h"
#include "core/taludex_exemplo.h"

namespace taludex::ui {

// The built-in example as a new work, its pictures copied into `pasta_fotos`.
exemplo::Leitura ler_obra_exemplo(const std::filesystem::path& pasta_fotos = config::FOTOS_DIR());

}  // namespace taludex::ui
