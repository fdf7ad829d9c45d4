/*
 * Moves boreholes between the open work and AGS4 files, asking the user at each decision. Both
 * directions gather their answers through the window's interacao(), return early on a cancelled
 * dialog or an error, and leave the conversion to ags::FormatoAgs. An export may store a UTM zone
 * in the work on its way. An import reads and filters the file first and changes the work in a
 * single late step, so giving up earlier leaves it as it was.
 */
#include "ui/taludex_ags_janela.h"

#include <QDir>

#include "core/taludex_config.h"
#include "core/taludex_nomes.h"
#include "geotech/taludex_ags.h"
#include "geotech/taludex_ags_formato.h"
#include "ui/taludex_interacao.h"
#include "ui/taludex_janela.h"

namespace taludex::ui {

namespace {

const QString FILTRO = QStringLiteral("Arquivos AGS4 (*.ags *.AGS);;Todos os arquivos (*)");

// The work's UTM zone, asked for once when its coordinates need one.
bool fuso_da_obra(Janela& j) {
    auto& contrato = j.projeto().contrato;
    // A stored zone that normalises to nothing counts as missing and is asked for again.
    if (!ags::precisa_fuso(j.projeto()) || !ags::normalizar_fuso(contrato.fuso_utm).isEmpty()) return true;
    QString texto;
    while (true) {
        const auto r = j.interacao().entrada(
            j.widget(), QStringLiteral("Fuso UTM da obra"),
            QStringLiteral(
                "As coordenadas dos furos estão em UTM. Informe o fuso e o hemisfério (ex.: 23S):"),
            texto);
        if (!r) return false;
        const QString fuso = ags::normalizar_fuso(*r);
        if (!fuso.isEmpty()) {
            // Kept in its normalised form in the work itself, so the next export passes the check
            // above without asking.
            contrato.fuso_utm = fuso;
            j.mudou(Mudanca::Valores);
            return true;
        }
        // The rejected text becomes the next prompt's starting value, so the user corrects it
        // instead of typing it again.
        texto = *r;
        j.interacao().aviso(j.widget(),
                            QStringLiteral("Fuso UTM inválido: \"%1\". Use o número do fuso (1 a 60) e "
                                           "o hemisfério, N ou S, como 23S.")
                                .arg(*r),
                            true);
    }
}

}  // namespace

void exportar_ags(Janela& j) {
    // Comes before anything reads the work, since the checks and the file below must see the edits
    // still pending in the window.
    if (const auto erro = j.aberto().aplicar_pendentes()) {
        j.interacao().aviso(j.widget(), *erro, true);
        return;
    }
    if (j.projeto().furos.empty() && j.aberto().mistos().empty()) {
        j.interacao().aviso(j.widget(), QStringLiteral("A obra não tem sondagens: nada a exportar."), true);
        return;
    }
    // The zone is settled before the file name, so one typed here stays in the work even when the
    // file dialog is then cancelled.
    if (!fuso_da_obra(j)) return;
    const QString ref = j.projeto().contrato.referencia.trimmed();
    const QString padrao = config::path_text(config::REPORTS_DIR()) + QDir::separator() +
                           nomes::componente_seguro((ref.isEmpty() ? QStringLiteral("obra") : ref) + ".ags");
    const auto destino =
        j.interacao().salvar_arquivo(j.widget(), QStringLiteral("Exportar AGS4"), padrao, FILTRO);
    if (!destino) return;
    std::filesystem::path caminho = config::text_path(*destino);
    // "obra" becomes "obra.ags", while "obra.txt" is kept as typed. A dot inside the name counts
    // too: "SP.12" already has the extension ".12".
    if (caminho.extension().empty()) caminho += ".ags";
    std::error_code ec;
    // The error_code form does not throw on a failed creation; the write below is left to report
    // the problem.
    std::filesystem::create_directories(caminho.parent_path(), ec);
    ags::FormatoAgs formato;
    if (!formato.gravar(formato::Obra{j.projeto(), j.aberto().mistos()}, caminho)) {
        j.interacao().aviso(
            j.widget(), QStringLiteral("Falha ao exportar o arquivo AGS4: ") + formato.ultimo_erro(), true);
        return;
    }
    j._update_status(QStringLiteral("AGS4 exportado — ") + config::path_text(caminho.filename()));
    j.interacao().aviso_arquivo(j.widget(), QStringLiteral("Arquivo AGS4 gravado."),
                                config::path_text(caminho));
}

void importar_ags(Janela& j) {
    const auto arquivo = j.interacao().abrir_arquivo(j.widget(), QStringLiteral("Importar AGS4"),
                                                     config::path_text(config::REPORTS_DIR()), FILTRO);
    if (!arquivo) return;
    ags::FormatoAgs formato;
    const auto lido = formato.ler(config::text_path(*arquivo));
    if (!lido.obra) {
        j.interacao().aviso(j.widget(), lido.erro + QStringLiteral("\nNada foi importado."), true);
        return;
    }
    ags::Importacao imp = formato.importacao();
    const QStringList repetidos = ags::nomes_em_uso(j.projeto(), j.aberto().mistos(), imp);
    if (!repetidos.isEmpty()) {
        const bool seguir = j.interacao().pergunta(
            j.widget(), QStringLiteral("Importar AGS4"),
            QStringLiteral(
                "A obra já tem furos com estes nomes: %1.\n\nImportar os demais e deixar estes de fora? "
                "(Nenhum furo da obra é substituído.)")
                .arg(repetidos.join(QStringLiteral(", "))));
        if (!seguir) return;
        imp = ags::sem_nomes(std::move(imp), repetidos);
        // Added after imp is replaced by the filtered import, so the note belongs to the value
        // that is applied and summarised.
        imp.deixados
            << QStringLiteral("Furos já existentes na obra: %1").arg(repetidos.join(QStringLiteral(", ")));
    }
    // Also reached when each borehole of the file was a repeated one. Returning here skips mudou,
    // so the work is not marked as changed.
    if (imp.furos.empty() && imp.mistos.empty()) {
        j.interacao().aviso(j.widget(), QStringLiteral("Nenhum furo novo no arquivo: nada foi importado."),
                            false);
        return;
    }
    ags::aplicar(imp, j.projeto(), j.aberto().mistos());
    j.mudou(Mudanca::Tudo);
    j._update_status(QStringLiteral("AGS4 importado — %1 furo(s)").arg(imp.furos.size()));
    j.interacao().aviso_titulado(
        j.widget(), QStringLiteral("Importar AGS4"),
        imp.resumo() + QStringLiteral("\n\nOs furos entraram na obra aberta: salve o projeto "
                                      "para mantê-los, ou feche sem salvar para desfazer."),
        false);
}

}  // namespace taludex::ui
