#pragma once
// The borehole log ("Boletim de Sondagem"): the signed sheet of one borehole.
#include <filesystem>
#include <optional>

#include "core/taludex_models.h"

namespace taludex::boletim {

// Writes the log of `furo` as an A4 PDF. Without `saida` the file goes to
// config::REPORTS_DIR() under nome_arquivo(furo, contrato). Returns the path
// written. Throws io::ErroGravacao (or a std::exception with a Portuguese
// message) when the file cannot be written.
std::filesystem::path gerar_boletim(const models::Furo& furo, const models::Contrato& contrato,
                                    const models::Empresa& empresa, const models::ResponsavelTecnico& rt,
                                    const std::optional<std::filesystem::path>& saida = std::nullopt);

}  // namespace taludex::boletim
