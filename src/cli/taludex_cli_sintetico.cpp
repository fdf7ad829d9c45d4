// taludex sintetico: the synthetic report of the work, written exactly as the window does.

#include "core/taludex_config.h"
#include "reports/taludex_sintetico.h"
#include "taludex_cli.h"

namespace taludex::cli {

int sintetico(const models::Projeto& projeto, const std::optional<std::filesystem::path>& saida,
              std::ostream& out, std::ostream& err) {
    if (projeto.furos.empty()) {
        err << QStringLiteral(
                   "O projeto não tem sondagens: cadastre ao menos uma sondagem para gerar o relatório "
                   "sintético.")
            << "\n";
        return SAIDA_FALHA;
    }
    return gravar_documento([&] { return sintetico::gerar_sintetico(projeto, saida); },
                            QStringLiteral("Falha ao gerar o relatório sintético:"), out, err);
}

}  // namespace taludex::cli
