// taludex relatorio: the complete report of the work, written exactly as the window does;
// taludex boletim --todos: every borehole's log at once.
#include <system_error>

#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "reports/taludex_boletim.h"
#include "reports/taludex_relatorio.h"
#include "taludex_cli.h"

namespace taludex::cli {

int relatorio(const models::Projeto& projeto, const std::optional<std::filesystem::path>& saida,
              std::ostream& out, std::ostream& err) {
    if (projeto.furos.empty()) {
        err << relatorio::SEM_SONDAGENS << "\n";
        return SAIDA_FALHA;
    }
    // A report silently short of its mixed-borehole logs would pass for whole.
    const auto leitura = ler_mistos(mista::MISTA_FILE(), err);
    if (!leitura) return SAIDA_FALHA;
    const capa::CapaConfig conf = capa::carregar();
    return gravar_documento(
        [&] {
            return relatorio::gerar_relatorio({projeto, conf, leitura->furos}, saida);
        },
        QStringLiteral("Falha ao gerar o relatório completo:"), out, err);
}

int boletim_todos(const models::Projeto& projeto, const std::optional<std::filesystem::path>& pasta,
                  std::ostream& out, std::ostream& err) {
    if (projeto.furos.empty()) {
        err << QStringLiteral("O projeto não tem sondagens: não há boletim a gravar.") << "\n";
        return SAIDA_FALHA;
    }
    std::filesystem::path destino;
    if (pasta) {
        destino = *pasta;
        std::error_code ec;
        std::filesystem::create_directories(destino, ec);  // a failure shows in each log's message
    } else {
        config::ensure_dirs();
        destino = config::REPORTS_DIR();
    }
    int falhas = 0;
    for (const models::Furo& furo : projeto.furos) {
        const auto destino_furo = destino / config::text_path(boletim::nome_arquivo(furo, projeto.contrato));
        const int r = gravar_documento(
            [&] {
                return boletim::gerar_boletim(furo, projeto.contrato, projeto.empresa, projeto.responsavel,
                                              destino_furo);
            },
            QStringLiteral("Falha ao gerar o boletim de ") + furo.nome() + QLatin1Char(':'), out, err);
        if (r != SAIDA_OK) ++falhas;
    }
    return falhas ? SAIDA_FALHA : SAIDA_OK;
}

}  // namespace taludex::cli
