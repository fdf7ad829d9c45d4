// taludex boletim FURO: the borehole log, written exactly as the window does.

#include "core/taludex_config.h"
#include "reports/taludex_boletim.h"
#include "taludex_cli.h"

namespace taludex::cli {

int boletim(const models::Projeto& projeto, const models::Furo& furo,
            const std::optional<std::filesystem::path>& saida, std::ostream& out, std::ostream& err) {
    return gravar_documento(
        [&] {
            return boletim::gerar_boletim(furo, projeto.contrato, projeto.empresa, projeto.responsavel,
                                          saida);
        },
        QStringLiteral("Falha ao gerar o boletim:"), out, err);
}

}  // namespace taludex::cli
