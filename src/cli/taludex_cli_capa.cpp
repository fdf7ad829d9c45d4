// taludex capa: the cover PDF from the company's cover settings.
#include <system_error>

#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "reports/taludex_capa_pdf.h"
#include "taludex_cli.h"

namespace taludex::cli {

int capa(const std::optional<std::filesystem::path>& arquivo_config,
         const std::optional<std::filesystem::path>& saida, std::ostream& out, std::ostream& err) {
    // A settings file named on the command line must be there: defaults would
    // silently hide a wrong path.
    capa::CapaConfig conf;
    if (arquivo_config) {
        std::error_code ec;
        if (!std::filesystem::exists(*arquivo_config, ec)) {
            err << QStringLiteral("Arquivo de configuração da capa não encontrado: ")
                << config::path_text(*arquivo_config) << "\n";
            return SAIDA_FALHA;
        }
        auto lida = capa::ler(*arquivo_config);
        if (!lida) {
            err << QStringLiteral(
                       "Não foi possível ler a configuração da capa (arquivo ilegível ou não é um objeto "
                       "JSON): ")
                << config::path_text(*arquivo_config) << "\n";
            return SAIDA_FALHA;
        }
        conf = *lida;
    } else {
        conf = capa::carregar();
    }
    return gravar_documento([&] { return documento::gravar(capa::CapaPDF(conf), saida); },
                            QStringLiteral("Falha ao gerar a capa:"), out, err);
}

}  // namespace taludex::cli
