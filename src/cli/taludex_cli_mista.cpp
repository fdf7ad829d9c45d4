// taludex mista NOME: the log of a mixed borehole, written as the window
// writes it, from the mixed boreholes' file, the project and the cover
// settings.
#include <system_error>

#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "reports/taludex_mista_pdf.h"
#include "taludex_cli.h"

namespace taludex::cli {

namespace fs = std::filesystem;

namespace {

// The error_code overload does not throw: a path that cannot be examined, for instance in a folder
// without permission, comes back as false and is treated like a missing file.
bool existe(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// The project that holds the linked SPT borehole. Without --projeto a missing
// project file only means there is no SPT part; a file that is there must be
// readable, or the log would silently lose its SPT part.
bool carregar_projeto(const std::optional<fs::path>& dado, std::optional<models::Projeto>& projeto,
                      std::ostream& err) {
    const fs::path arquivo = dado.value_or(config::PROJECT_FILE());
    if (!existe(arquivo)) {
        // Success with `projeto` still empty: true only means the run may go on, so the caller has
        // to test the optional before using it.
        if (!dado) return true;
        err << QStringLiteral("Arquivo de projeto não encontrado: ") << config::path_text(arquivo) << "\n";
        return false;
    }
    projeto = models::carregar_projeto(arquivo);
    if (!projeto)
        err << QStringLiteral("Não foi possível ler o projeto (arquivo ilegível ou não é um projeto): ")
            << config::path_text(arquivo) << "\n";
    return projeto.has_value();
}

}  // namespace

// The qualified call below reaches the reader in the namespace `mista`: a name before `::` is
// looked up without regard to functions, so the function `mista` of this namespace does not get in
// the way.
std::optional<mista::LeituraMistos> ler_mistos(const fs::path& arquivo, std::ostream& err) {
    mista::LeituraMistos leitura = mista::ler_mistos(arquivo);
    if (!leitura.legivel) {
        err << QStringLiteral(
                   "Não foi possível ler o arquivo de furos mistos (arquivo danificado ou não é uma "
                   "lista de furos): ")
            << config::path_text(arquivo) << "\n";
        return std::nullopt;
    }
    // Skipped entries are only a warning. The boreholes that were read are still returned, and the
    // exit status does not change.
    if (leitura.ignorados > 0) err << leitura.aviso() << "\n";
    return leitura;
}

int mista(const PedidoMista& pedido, std::ostream& out, std::ostream& err) {
    // Checked before any file is touched. The comparison is exact, so "Limpo" is refused, and
    // `modo_de` further down only ever sees one of these two words.
    if (pedido.modo != QLatin1String("limpo") && pedido.modo != QLatin1String("tecnico")) {
        err << QStringLiteral("Modo inválido: '") << pedido.modo
            << QStringLiteral("'. Use limpo ou tecnico.\n\n") << uso();
        return SAIDA_USO;
    }

    const fs::path arquivo_mistos = pedido.mistos.value_or(mista::MISTA_FILE());
    // Only a path given by the user is tested here; the default one goes straight to `ler_mistos`,
    // whose result decides.
    if (pedido.mistos && !existe(arquivo_mistos)) {
        err << QStringLiteral("Arquivo de furos mistos não encontrado: ") << config::path_text(arquivo_mistos)
            << "\n";
        return SAIDA_FALHA;
    }
    // `fm` below points into this object's list, so it has to stay alive and unchanged until the
    // log is written.
    const auto leitura = ler_mistos(arquivo_mistos, err);
    if (!leitura) return SAIDA_FALHA;

    const mista::FuroMisto* fm = nullptr;
    QStringList nomes;
    for (const auto& f : leitura->furos) {
        // The first exact match wins when a name is repeated. The loop still runs to the end
        // because `nomes` feeds the message that lists the choices.
        if (!fm && f.nome == pedido.nome) fm = &f;
        nomes << f.nome;
    }
    if (!fm) {
        err << QStringLiteral("Furo misto '") << pedido.nome << QStringLiteral("' não encontrado. ");
        if (nomes.isEmpty())
            err << QStringLiteral("O arquivo de furos mistos não tem furos: ")
                << config::path_text(arquivo_mistos) << "\n";
        else
            err << QStringLiteral("Furos mistos do arquivo: ") << nomes.join(QStringLiteral(", ")) << "\n";
        return SAIDA_USO;
    }

    std::optional<models::Projeto> projeto;
    if (!carregar_projeto(pedido.projeto, projeto, err)) return SAIDA_FALHA;

    capa::CapaConfig conf;
    if (pedido.config) {
        // There is no separate existence test, so the one message covers both an absent and an
        // unreadable file.
        const auto lida = capa::ler(*pedido.config);
        if (!lida) {
            err << QStringLiteral("Configuração da capa ausente ou ilegível: ")
                << config::path_text(*pedido.config) << "\n";
            return SAIDA_FALHA;
        }
        conf = *lida;
    } else {
        conf = capa::carregar();
    }

    // An empty project lets the code below read the contract, company and boreholes without
    // branching; `projeto` itself still tells whether one was loaded.
    const models::Projeto vazio;
    const models::Projeto& p = projeto ? *projeto : vazio;
    const models::Furo* spt = mista::furo_spt(*fm, p.furos);
    const mista::Modo modo = mista::modo_de(pedido.modo);
    fs::path destino;
    // The data folders are prepared only when the destination is chosen here. The default file
    // name is built from the borehole and the mode.
    if (pedido.saida) {
        destino = *pedido.saida;
    } else {
        config::ensure_dirs();
        destino = config::REPORTS_DIR() / config::text_path(mista::nome_arquivo_boletim(*fm, modo));
    }
    // Without a project there is no responsible record: the signature
    // reads "Responsável Técnico".
    return gravar_documento(
        [&] {
            return mista::gerar_boletim_pdf(*fm, p.contrato, p.empresa, projeto ? &p.responsavel : nullptr,
                                            conf, destino, spt, pedido.modo);
        },
        QStringLiteral("Falha ao gerar o boletim misto:"), out, err);
}

}  // namespace taludex::cli
