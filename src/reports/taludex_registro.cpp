#include "reports/taludex_registro.h"

#include <QDate>

#include "reports/taludex_boletim.h"
#include "reports/taludex_capa_pdf.h"
#include "reports/taludex_laudo.h"
#include "reports/taludex_medicao.h"
#include "reports/taludex_mista_pdf.h"
#include "reports/taludex_relatorio.h"
#include "reports/taludex_sintetico.h"

namespace taludex::registro {

Feito feito_padrao(const QString& o_que, const QString& arquivo) {
    return {o_que + QStringLiteral(" — ") + arquivo, o_que + QLatin1Char('.')};
}

std::function<Feito(const Dados&, const QString&, const QString&)> feito(const QString& o_que) {
    return [o_que](const Dados&, const QString& arquivo, const QString&) {
        return feito_padrao(o_que, arquivo);
    };
}

std::function<std::optional<Recusa>(const Dados&)> sem_sondagens(const QString& documento) {
    return [documento](const Dados& d) -> std::optional<Recusa> {
        if (!d.projeto || !d.projeto->furos.empty()) return std::nullopt;
        const QString pedido = QStringLiteral("cadastre ao menos uma sondagem para gerar ") + documento + '.';
        return Recusa{QStringLiteral("O projeto não tem sondagens: ") + pedido,
                      pedido.left(1).toUpper() + pedido.mid(1)};
    };
}

namespace {

const QString MODO = QStringLiteral("--modo");

std::unique_ptr<documento::Documento> boletim_misto(const Dados& d) {
    // Without a project there is no SPT part and no responsible record: the
    // signature reads "Responsável Técnico".
    static const models::Projeto sem_projeto;
    const models::Projeto& p = d.projeto ? *d.projeto : sem_projeto;
    return fazer<mista::BoletimMistoPDF>(
        mista::DadosBoletim{*d.misto, p.contrato, p.empresa, d.projeto ? &p.responsavel : nullptr, *d.capa,
                            mista::furo_spt(*d.misto, p.furos), mista::modo_de(d.opcoes.at(MODO))});
}

QString rotulo_modo(const Dados& d) {
    return mista::modo_de(d.opcoes.at(MODO)) == mista::Modo::Tecnico ? QStringLiteral("Técnico")
                                                                     : QStringLiteral("Limpo");
}

std::vector<Registro> montar() {
    return {
        {.comando = QStringLiteral("boletim"),
         .ajuda = {QStringLiteral("grava o boletim de sondagem do furo FURO (ex.: SP-001)")},
         .le = PROJETO | FURO,
         .falha = QStringLiteral("Falha ao gerar o boletim:"),
         .criar =
             [](const Dados& d) {
                 const models::Projeto& p = *d.projeto;
                 return fazer<boletim::BoletimPDF>(*d.furo, p.contrato, p.empresa, p.responsavel);
             },
         .botoes = {{Lugar::BarraSuperior, QStringLiteral("⬇  Gerar Boletim PDF"), Estilo::Principal},
                    {Lugar::Sondagens, QStringLiteral("⬇ Gerar boletim"), Estilo::Principal}},
         .feito =
             [](const Dados& d, const QString& arquivo, const QString&) {
                 return feito_padrao(QStringLiteral("Boletim ") + d.furo->nome() + QStringLiteral(" gerado"),
                                     arquivo);
             },
         .todos = Todos{{QStringLiteral("grava o boletim de cada sondagem, com o nome usual,"),
                         QStringLiteral("na pasta de relatórios ou em DIR")},
                        QStringLiteral("O projeto não tem sondagens: não há boletim a gravar.")}},
        {.comando = QStringLiteral("medicao"),
         .ajuda = {QStringLiteral("grava o PDF da medição de serviço")},
         .falha = QStringLiteral("Falha ao gerar a medição:"),
         .criar =
             [](const Dados& d) {
                 const models::Projeto& p = *d.projeto;
                 return fazer<medicao::MedicaoPDF>(p.medicao, p.contrato, p.empresa, p.responsavel);
             },
         .botoes = {{Lugar::BarraSuperior, QStringLiteral("⬇  Gerar Medição PDF"), Estilo::Discreto}},
         .feito = feito(QStringLiteral("Medição gerada"))},
        {.comando = QStringLiteral("sintetico"),
         .ajuda = {QStringLiteral("grava o relatório sintético da obra")},
         .falha = QStringLiteral("Falha ao gerar o relatório sintético:"),
         .criar = [](const Dados& d) { return fazer<sintetico::RelatorioSintetico>(*d.projeto); },
         .recusa = sem_sondagens(QStringLiteral("o relatório sintético")),
         .botoes = {{Lugar::Sondagens, QStringLiteral("📑 Relatório Sintético"), Estilo::Pequeno,
                     QStringLiteral(
                         "Resumo executivo da obra: contrato, quadro de sondagens, N-SPT e camadas — "
                         "em PDF.")}},
         .feito = feito(QStringLiteral("Relatório sintético gerado"))},
        {.comando = QStringLiteral("relatorio"),
         .ajuda = {QStringLiteral("grava o relatório completo da obra (capa, sintético,"),
                   QStringLiteral("boletins, laudos e boletins mistos)")},
         .le = PROJETO | MISTOS | CAPA,
         .falha = QStringLiteral("Falha ao gerar o relatório completo:"),
         .criar =
             [](const Dados& d) {
                 return fazer<relatorio::RelatorioCompleto>(
                     relatorio::Fontes{*d.projeto, *d.capa, *d.mistos, QDate::currentDate(), d.progresso});
             },
         .recusa = sem_sondagens(QStringLiteral("o relatório completo")),
         .botoes = {{Lugar::Sondagens, QStringLiteral("📚 Relatório completo"), Estilo::Pequeno,
                     QStringLiteral(
                         "Um só PDF da obra: capa, relatório sintético, boletins, laudos fotográficos "
                         "e boletins mistos.")}},
         .feito = feito(QStringLiteral("Relatório completo gerado")),
         .progresso = QStringLiteral("Gerando o relatório completo")},
        // The cover page previews the settings on its screen, saved or not:
        // no button of the registry.
        {.comando = QStringLiteral("capa"),
         .ajuda = {QStringLiteral("grava a capa do relatório (padrão: Capa.pdf)")},
         .le = CAPA,
         .falha = QStringLiteral("Falha ao gerar a capa:"),
         .criar = [](const Dados& d) { return fazer<capa::CapaPDF>(*d.capa); }},
        {.comando = QStringLiteral("laudo"),
         .ajuda = {QStringLiteral("grava o laudo fotográfico do furo FURO")},
         .le = PROJETO | FURO,
         .falha = QStringLiteral("Falha ao gerar o laudo fotográfico:"),
         .criar =
             [](const Dados& d) {
                 const models::Projeto& p = *d.projeto;
                 return fazer<laudo::LaudoPDF>(*d.furo, p.empresa, p.contrato);
             },
         .recusa = [](const Dados& d) -> std::optional<Recusa> {
             if (!d.furo->fotos.empty()) return std::nullopt;
             return Recusa{laudo::SEM_FOTOS, laudo::SEM_FOTOS, false};
         },
         .botoes = {{Lugar::Fotos, QStringLiteral("⬇ Gerar laudo fotográfico"), Estilo::Principal}},
         .feito =
             [](const Dados&, const QString& arquivo, const QString& caminho) {
                 const QString o_que = QStringLiteral("Laudo fotográfico gerado");
                 return Feito{o_que + QStringLiteral(" — ") + arquivo,
                              o_que + QStringLiteral(": ") + caminho};
             }},
        {.comando = QStringLiteral("mista"),
         .ajuda = {QStringLiteral("grava o boletim do furo misto NOME (padrão: tecnico)")},
         .le = PROJETO_SE_HOUVER | MISTO | CAPA,
         .opcoes = {{MODO,
                     QStringLiteral("MODO"),
                     {QStringLiteral("limpo"), QStringLiteral("tecnico")},
                     QStringLiteral("tecnico"),
                     QStringLiteral("boletim misto limpo (resumo executivo) ou tecnico (com perfil gráfico)"),
                     QStringLiteral("Modo")}},
         .falha = QStringLiteral("Falha ao gerar o boletim misto:"),
         .criar = boletim_misto,
         .botoes = {{Lugar::Mista,
                     QStringLiteral("📄 Boletim Limpo"),
                     Estilo::Principal,
                     {},
                     {{MODO, QStringLiteral("limpo")}}},
                    {Lugar::Mista,
                     QStringLiteral("📑 Boletim Técnico"),
                     Estilo::Discreto,
                     {},
                     {{MODO, QStringLiteral("tecnico")}}}},
         .feito =
             [](const Dados& d, const QString&, const QString&) {
                 const QString rotulo = rotulo_modo(d), &nome = d.misto->nome;
                 return Feito{QStringLiteral("Boletim Misto (") + rotulo + QStringLiteral(") ") + nome +
                                  QStringLiteral(" gerado."),
                              QStringLiteral("Boletim Misto ") + rotulo + QStringLiteral(" — ") + nome +
                                  QStringLiteral(" — gerado.")};
             }},
    };
}

}  // namespace

const std::vector<Registro>& documentos() {
    static const std::vector<Registro> lista = montar();
    return lista;
}

const Registro* achar(const QString& comando) {
    for (const Registro& r : documentos())
        if (r.comando == comando) return &r;
    return nullptr;
}

}  // namespace taludex::registro
