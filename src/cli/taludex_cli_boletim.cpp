// taludex boletim FURO: the borehole log, written exactly as the window does.
#include <exception>

#include "core/taludex_config.h"
#include "reports/taludex_boletim.h"
#include "taludex_cli.h"

namespace taludex::cli {

int boletim(const models::Projeto& projeto, const models::Furo& furo,
            const std::optional<std::filesystem::path>& saida, std::ostream& out, std::ostream& err) {
    try {
        const auto caminho =
            boletim::gerar_boletim(furo, projeto.contrato, projeto.empresa, projeto.responsavel, saida);
        out << config::path_text(caminho) << "\n";
        return SAIDA_OK;
    } catch (const std::exception& e) {
        err << QStringLiteral("Falha ao gerar o boletim: ") << e.what() << "\n";
        return SAIDA_FALHA;
    }
}

}  // namespace taludex::cli
