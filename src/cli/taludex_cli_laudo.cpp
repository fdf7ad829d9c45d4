// taludex laudo FURO: the photo report, written exactly as the photo page does.

#include "core/taludex_config.h"
#include "reports/taludex_laudo.h"
#include "taludex_cli.h"

namespace taludex::cli {

int laudo(const models::Projeto& projeto, const models::Furo& furo,
          const std::optional<std::filesystem::path>& saida, std::ostream& out, std::ostream& err) {
    if (furo.fotos.empty()) {
        err << laudo::SEM_FOTOS << "\n";
        return SAIDA_FALHA;
    }
    return gravar_documento(
        [&] { return laudo::gerar_laudo(furo, projeto.empresa, projeto.contrato, saida); },
        QStringLiteral("Falha ao gerar o laudo fotográfico:"), out, err);
}

}  // namespace taludex::cli
