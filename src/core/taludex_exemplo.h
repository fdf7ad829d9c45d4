#pragma once
// The example work shipped with the program: a new user opens it as a work of
// its own and sees every page filled in, without anything of theirs touched.
#include <QString>

#include <filesystem>
#include <optional>

#include "core/taludex_config.h"
#include "core/taludex_obras.h"

namespace taludex::exemplo {

namespace fs = std::filesystem;

// The example's files, as a folder holds them.
inline constexpr const char* PROJETO = "obra-exemplo.json";
inline constexpr const char* MISTOS = "furos_mistos.json";

struct Leitura {
    std::optional<obras::Obra> obra;  // nothing when it could not be read
    QString erro;                     // why not, for the user
};

// The example in `pasta` (the project, the mixed boreholes beside it and the
// pictures they name) as a new work with a fresh id: what belongs to a work
// (contract, boreholes, billing, sketches, pile settings, sections, mixed
// boreholes), its pictures copied into `pasta_fotos` as every chosen picture
// is. The example's company, responsible and quick expressions are not taken:
// those are the user's.
Leitura ler(const fs::path& pasta, const fs::path& pasta_fotos = config::FOTOS_DIR());

// Whether a work holds nothing a user typed: storing it would only add an
// empty entry to the registry.
bool vazia(const obras::Obra& o);

}  // namespace taludex::exemplo
