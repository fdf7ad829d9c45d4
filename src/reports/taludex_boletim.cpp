#include "reports/taludex_boletim.h"

#include <stdexcept>

namespace taludex::boletim {

std::filesystem::path gerar_boletim(const models::Furo&, const models::Contrato&, const models::Empresa&,
                                    const models::ResponsavelTecnico&,
                                    const std::optional<std::filesystem::path>&) {
    throw std::runtime_error("Boletim ainda não disponível.");
}

}  // namespace taludex::boletim
