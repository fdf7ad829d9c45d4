#pragma once
// The complete report of a work: what a drilling company hands its client at
// the end of a campaign, in one PDF. The cover, a table of contents, the
// synthetic report, the work's cross-sections, the location sketches, per
// borehole its log and photo report, then the technical log of each mixed
// borehole linked to an SPT borehole, each drawn by its own writer on one
// canvas. Every page after the cover carries the report's footer ("Página X
// de Y" over the whole report, the work's reference and the company); each
// part keeps its header and counts its own sheets ("Folha 1/2"). The outline
// has a bookmark per part and, under it, per borehole.
#include <QDate>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/taludex_capa.h"
#include "core/taludex_mista.h"
#include "core/taludex_models.h"
#include "reports/taludex_documento.h"

namespace taludex::relatorio {

// Bookmark titles of the parts.
inline const QString TITULO_CAPA = QStringLiteral("Capa");
inline const QString TITULO_SUMARIO = QStringLiteral("Sumário");
inline const QString TITULO_SINTETICO = QStringLiteral("Relatório Sintético");
inline const QString TITULO_CROQUIS = QStringLiteral("Croquis de localização");
inline const QString TITULO_SONDAGENS = QStringLiteral("Sondagens");
// After a borehole's name in the bookmarks and the table of contents.
inline const QString PARTE_BOLETIM = QStringLiteral(" — Boletim de sondagem");
inline const QString PARTE_LAUDO = QStringLiteral(" — Laudo fotográfico");
inline const QString PARTE_ESTACAS = QStringLiteral(" — Estimativa de estacas");
inline const QString TITULO_BOLETINS = QStringLiteral("Boletins de sondagem");
inline const QString TITULO_LAUDOS = QStringLiteral("Laudos fotográficos");
inline const QString TITULO_MISTOS = QStringLiteral("Boletins de sondagem mista");
inline const QString TITULO_PERFIS = QStringLiteral("Perfis geotécnicos");
// Before a section's name in the bookmarks and the table of contents.
inline const QString PARTE_SECAO = QStringLiteral("Seção ");
// A section's entry: "Seção A–A′", or its name alone when that already says
// what it is ("Seção longitudinal", "Corte 2", "Perfil do talude").
QString titulo_secao(const models::Secao& s);

// Said when the work has nothing to report.
inline const QString SEM_SONDAGENS = QStringLiteral(
    "O projeto não tem sondagens: cadastre ao menos uma sondagem para gerar o relatório completo.");

// "Relatorio_Completo_" + the reference made safe as the synthetic report's
// ("obra" when nothing is left) + ".pdf".
QString nome_arquivo(const models::Contrato& contrato);

// The mixed boreholes linked to an SPT borehole, in their own order: those
// whose link the work no longer finds too (their log says so); an unlinked
// one is not taken for the work's.
std::vector<const mista::FuroMisto*> mistos_da_obra(const std::vector<mista::FuroMisto>& mistos);

// Everything the report is drawn from.
struct Fontes {
    const models::Projeto& projeto;
    const capa::CapaConfig& capa;
    const std::vector<mista::FuroMisto>& mistos;
    QDate data = QDate::currentDate();  // date of the synthetic report
    // Told before each step with the steps done, the steps in all and the
    // step about to begin (the part's name, then ETAPA_GRAVAR when the file
    // is written), and once more at the end with done == all and no name.
    std::function<void(int feitas, int total, const QString& etapa)> progresso = {};
};

// What the user should know of the report written all the same: one line
// per sketch whose page goes without its picture (croquis::avisos), per
// photo of a borehole's photo report whose picture is missing (its frame
// stays empty, laudo::avisos), then one per link of a mixed borehole the work
// does not find ("Furo SPT vinculado … não encontrado no projeto").
QStringList avisos(const Fontes& f);

// One part of the report: the bookmark it sits under (empty for a bookmark
// of its own at the top), its own bookmark, the name of its step and the
// document that draws it.
struct Parte {
    QString grupo, marcador, etapa;
    std::unique_ptr<documento::Documento> documento;
};
// The parts in the order they are drawn; they hold references into `f`.
// This list is the one place a document joins the report.
std::vector<Parte> partes(const Fontes& f);

// One line of the table of contents: a part or the head of a group, and the
// page it begins on.
struct Entrada {
    QString titulo;
    int nivel = 0;  // 1 under a group's head
    int pagina = 0;
};
// The footer of every page after the cover.
QString rodape_pagina(int pagina, int total);

// The last step of gerar_relatorio.
inline const QString ETAPA_GRAVAR = QStringLiteral("Gravando o arquivo");

// Draws every part on `c`, with its bookmarks and the document's title and
// author. Throws std::runtime_error with SEM_SONDAGENS for a work without
// boreholes, and whatever a part's writer throws (a depth refused...), with
// a message naming the part.
void desenhar(pdf::Canvas& c, const Fontes& f);

// The report as a document: named by nome_arquivo, titled after the work and
// signed by the company. Drawing it tells `progresso` of every part and, last,
// of ETAPA_GRAVAR, the writing that follows. Holds the references of `f`.
class RelatorioCompleto : public documento::Documento {
public:
    explicit RelatorioCompleto(const Fontes& f) : f_(f) {}
    // Throws as desenhar(c, f) does.
    void desenhar(pdf::Canvas& c) const override;
    QString nome_arquivo() const override;
    std::optional<Metadados> metadados() const override;

private:
    Fontes f_;
};

// Writes the report and returns the path written; without `saida` the file
// goes to config::REPORTS_DIR() under nome_arquivo. Nothing is written when
// any part fails (the exception says why, in Portuguese).
std::filesystem::path gerar_relatorio(const Fontes& f,
                                      const std::optional<std::filesystem::path>& saida = std::nullopt);

}  // namespace taludex::relatorio
