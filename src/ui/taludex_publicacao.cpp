/*
 * Starts each report from the window's project. Each function checks first that there is something
 * to report, where that applies, then gives janela._publicar a callback that makes the document,
 * the heading for a failure, and a callback that updates the status line with the file and returns
 * the success message. The callbacks capture locals by reference, so _publicar must be finished
 * with them when it returns.
 */
#include "ui/taludex_publicacao.h"

#include <stdexcept>

#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "reports/taludex_boletim.h"
#include "reports/taludex_medicao.h"
#include "reports/taludex_relatorio.h"
#include "reports/taludex_sintetico.h"
#include "ui/taludex_progresso.h"

namespace taludex::ui {

// Reports on the window's current borehole, so callers set that first; with none, it shows a
// message and publishes nothing.
void _gerar_boletim(Janela& janela) {
    const models::Furo* atual = janela.furo_atual();
    if (!atual) {
        janela._toast(QStringLiteral("Nenhuma sondagem selecionada."), true);
        return;
    }
    // A copy, so the bulletin and the name in its messages do not depend on the window's pointer
    // staying valid; the contract and company data are still read from the project itself.
    const models::Furo furo = *atual;
    const models::Projeto& p = janela.projeto();
    const QString nome = furo.nome();
    janela._publicar(
        [&] { return boletim::gerar_boletim(furo, p.contrato, p.empresa, p.responsavel); },
        QStringLiteral("Falha ao gerar o boletim:"),
        [&](const QString& arquivo) -> QString {
            janela._update_status(QStringLiteral("Boletim ") + nome + QStringLiteral(" gerado — ") + arquivo);
            return QStringLiteral("Boletim ") + nome + QStringLiteral(" gerado.");
        });
}

void _gerar_sintetico(Janela& janela) {
    const models::Projeto& p = janela.projeto();
    // Checked before _publicar, so an empty work gets a plain hint and not a failure message.
    if (p.furos.empty()) {
        janela._toast(QStringLiteral("Cadastre ao menos uma sondagem para gerar o relatório sintético."),
                      true);
        return;
    }
    janela._publicar([&] { return sintetico::gerar_sintetico(p); },
                     QStringLiteral("Falha ao gerar o relatório sintético:"),
                     [&](const QString& arquivo) -> QString {
                         janela._update_status(QStringLiteral("Relatório sintético gerado — ") + arquivo);
                         return QStringLiteral("Relatório sintético gerado.");
                     });
}

// Combines the project with two sources read at the moment of generating, the mixed boreholes'
// file and the cover settings, so what is on disk then is what goes into the report.
void _gerar_relatorio_completo(Janela& janela) {
    const models::Projeto& p = janela.projeto();
    if (p.furos.empty()) {
        janela._toast(QStringLiteral("Cadastre ao menos uma sondagem para gerar o relatório completo."),
                      true);
        return;
    }
    janela._publicar(
        [&] {
            // A large work takes a while: busy cursor, then a bar naming each
            // part; both gone before the file is opened or a failure is told.
            Progresso progresso(janela.widget(), QStringLiteral("Gerando o relatório completo"));
            const mista::LeituraMistos mistos = mista::ler_mistos(mista::MISTA_FILE());
            // An unreadable file stops the whole report, because going on would give a document
            // that silently lacks the mixed boreholes. The exception leaves through progresso,
            // whose destructor removes the bar and restores the cursor.
            if (!mistos.legivel)
                throw std::runtime_error(QStringLiteral("não foi possível ler o arquivo de furos mistos %1.")
                                             .arg(config::path_text(mista::MISTA_FILE()))
                                             .toStdString());
            const capa::CapaConfig conf = capa::carregar();
            relatorio::Fontes fontes{p, conf, mistos.furos};
            // Passes the generator's step counts on to the bar. progresso is captured by reference
            // and, being declared first in this callback, outlives fontes.
            fontes.progresso = [&](int feitas, int total, const QString& etapa) {
                progresso.passo(feitas, total, etapa);
            };
            return relatorio::gerar_relatorio(fontes);
        },
        QStringLiteral("Falha ao gerar o relatório completo:"),
        [&](const QString& arquivo) -> QString {
            janela._update_status(QStringLiteral("Relatório completo gerado — ") + arquivo);
            return QStringLiteral("Relatório completo gerado.");
        });
}

// Has no check for boreholes, since it is built from the project's billing, contract, company and
// responsible person and does not read the borehole list here.
void _gerar_medicao(Janela& janela) {
    const models::Projeto& p = janela.projeto();
    janela._publicar([&] { return medicao::gerar_medicao(p.medicao, p.contrato, p.empresa, p.responsavel); },
                     QStringLiteral("Falha ao gerar a medição:"),
                     [&](const QString& arquivo) -> QString {
                         janela._update_status(QStringLiteral("Medição gerada — ") + arquivo);
                         return QStringLiteral("Medição gerada.");
                     });
}

}  // namespace taludex::ui
