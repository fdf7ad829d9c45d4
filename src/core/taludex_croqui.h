#pragma once
// The location sketches of the project: every picture or plan a user chooses
// is copied into the program's sketch folder, and the project keeps the path
// of the copy.
#include <QString>

#include <filesystem>

#include "core/taludex_copias.h"

namespace taludex::croqui {

namespace fs = std::filesystem;

// DATA_DIR / "croquis".
fs::path CROQUI_DIR();

using Copia = copias::Copia;

// The path to store for a sketch the user chose, copied into `pasta` by
// copias::copiar under its own name, a name taken by another file numbered
// "nome (2).ext", "nome (3).ext"...
Copia _copy(const QString& caminho, const fs::path& pasta = CROQUI_DIR());

}  // namespace taludex::croqui
