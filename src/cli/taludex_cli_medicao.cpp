// taludex medicao: the billing measurement PDF, written exactly as the window does.
#include <exception>

#include "core/taludex_config.h"
#include "reports/taludex_medicao.h"
#include "taludex_cli.h"

namespace taludex::cli {

int medicao(const models::Projeto& projeto, const std::optional<std::filesystem::path>& saida,
            std::ostream& out, std::ostream& err) {
    try {
        const auto caminho = medicao::gerar_medicao(projeto.medicao, projeto.contrato, projeto.empresa,
                                                    projeto.responsavel, saida);
        out << config::path_text(caminho) << "\n";
        return SAIDA_OK;
    } catch (const std::exception& e) {
        err << QStringLiteral("Falha ao gerar a medição: ") << e.what() << "\n";
        return SAIDA_FALHA;
    }
}

}  // namespace taludex::cli
