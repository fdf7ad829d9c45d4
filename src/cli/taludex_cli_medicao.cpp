// taludex medicao: the billing measurement PDF, written exactly as the window does.

#include "core/taludex_config.h"
#include "reports/taludex_medicao.h"
#include "taludex_cli.h"

namespace taludex::cli {

int medicao(const models::Projeto& projeto, const std::optional<std::filesystem::path>& saida,
            std::ostream& out, std::ostream& err) {
    return gravar_documento(
        [&] {
            return medicao::gerar_medicao(projeto.medicao, projeto.contrato, projeto.empresa,
                                          projeto.responsavel, saida);
        },
        QStringLiteral("Falha ao gerar a medição:"), out, err);
}

}  // namespace taludex::cli
