/*
 * Joins the separate report writers into one PDF on a single canvas and reports progress as it
 * goes. Both entry points count the steps first, then hand over to desenhar_partes, which adds
 * each bookmark and runs each writer through parte. The Passos counter is shared by that whole
 * run, so the count made beforehand has to agree with the parts really drawn. One entry point
 * leaves saving to its caller; the other adds a step for it and writes the file only after all the
 * parts are drawn.
 */
#include "reports/taludex_relatorio.h"

#include <algorithm>
#include <stdexcept>

#include "core/taludex_config.h"
#include "core/taludex_nomes.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_boletim.h"
#include "reports/taludex_capa_pdf.h"
#include "reports/taludex_laudo.h"
#include "reports/taludex_mista_pdf.h"
#include "reports/taludex_sintetico.h"

namespace taludex::relatorio {

// Reuses the synthetic report's cleaning of the reference and swaps the prefix:
// "Relatorio_Sintetico_OS12-2024.pdf" gives "OS12-2024.pdf", then
// "Relatorio_Completo_OS12-2024.pdf". If the prefix isn't found, the whole name is kept after the
// new one.
QString nome_arquivo(const models::Contrato& contrato) {
    static const QString sintetico_prefixo = QStringLiteral("Relatorio_Sintetico_");
    QString nome = sintetico::nome_arquivo(contrato);
    if (nome.startsWith(sintetico_prefixo)) nome = nome.mid(sintetico_prefixo.size());
    return nomes::componente_seguro(QStringLiteral("Relatorio_Completo_") + nome);
}

// The pointers aim into `mistos`, so they hold only while that vector lives and isn't resized.
std::vector<const mista::FuroMisto*> mistos_da_obra(const std::vector<mista::FuroMisto>& mistos,
                                                    const std::vector<models::Furo>& furos) {
    std::vector<const mista::FuroMisto*> out;
    for (const mista::FuroMisto& fm : mistos)
        if (mista::furo_spt(fm, furos)) out.push_back(&fm);
    return out;
}

namespace {

// Counts the steps and tells the caller of each.
struct Passos {
    const Fontes& f;
    int total;
    int feitas = 0;
    // Reports before counting, so the first step is announced with 0 done. An empty std::function
    // would throw if called, hence the test.
    void proximo(const QString& etapa) {
        if (f.progresso) f.progresso(feitas, total, etapa);
        ++feitas;
    }
    void fim() {
        if (f.progresso) f.progresso(total, total, QString());
    }
};

// Must mirror the loops and conditions of desenhar_partes, or progress ends short of the total or
// runs past it. Three boreholes, one with photos, and one linked mixed borehole give 2 + 3 + 1 + 1
// = 7.
int partes(const Fontes& f) {
    const auto& furos = f.projeto.furos;
    const auto com_fotos =
        std::count_if(furos.begin(), furos.end(), [](const auto& x) { return !x.fotos.empty(); });
    return 2 + int(furos.size()) + int(com_fotos) + int(mistos_da_obra(f.mistos, furos).size());
}

// Runs one part's writer from the state a new canvas starts in (colours,
// line and font carry over from page to page, and a writer may count on the
// defaults); a failure names the part it stopped at.
template <typename F>
void parte(pdf::Canvas& c, Passos& passos, const QString& nome, F&& desenho) {
    // Stays outside the try, so an exception from the progress callback goes up without a part's
    // name on it.
    passos.proximo(nome);
    c.set_stroke_color(pdf::Color{});
    c.set_fill_color(pdf::Color{});
    c.set_line_width(1);
    c.clear_dash();
    c.set_font(pdf::Font::Helvetica, 12);
    try {
        desenho();
    } catch (const std::exception& e) {
        throw std::runtime_error((nome + QStringLiteral(": ") + QString::fromUtf8(e.what())).toStdString());
    }
}

// Draws the parts, one step each.
void desenhar_partes(pdf::Canvas& c, const Fontes& f, Passos& passos) {
    const models::Projeto& p = f.projeto;
    if (p.furos.empty()) throw std::runtime_error(SEM_SONDAGENS.toStdString());

    const QString obra = p.contrato.obra.trimmed().isEmpty() ? p.contrato.referencia : p.contrato.obra;
    c.set_metadata(QStringLiteral("Relatório completo de sondagens - ") + obra, p.empresa.nome);

    // Bookmarks are added before the writer runs, while the canvas still stands at the part's
    // first page.
    c.add_outline(TITULO_CAPA);
    parte(c, passos, TITULO_CAPA, [&] { capa::desenhar_capa(f.capa, c); });

    c.add_outline(TITULO_SINTETICO);
    parte(c, passos, TITULO_SINTETICO, [&] { sintetico::RelatorioSintetico(p, f.data).desenhar(c); });

    const int boletins = c.add_outline(TITULO_BOLETINS);
    for (const models::Furo& furo : p.furos) {
        c.add_outline(furo.nome(), boletins);
        parte(c, passos, QStringLiteral("Boletim de ") + furo.nome(),
              [&] { boletim::BoletimPDF(furo, p.contrato, p.empresa, p.responsavel).desenhar(c); });
    }

    // -1 means the heading has no bookmark yet; the first borehole with photos creates it, so a
    // work without photos gets no empty heading.
    int laudos = -1;
    for (const models::Furo& furo : p.furos) {
        if (furo.fotos.empty()) continue;
        if (laudos < 0) laudos = c.add_outline(TITULO_LAUDOS);
        c.add_outline(furo.nome(), laudos);
        parte(c, passos, QStringLiteral("Laudo fotográfico de ") + furo.nome(),
              [&] { laudo::LaudoPDF(furo, p.empresa, p.contrato).desenhar(c); });
    }

    int mistos = -1;
    for (const mista::FuroMisto* fm : mistos_da_obra(f.mistos, p.furos)) {
        if (mistos < 0) mistos = c.add_outline(TITULO_MISTOS);
        c.add_outline(fm->nome, mistos);
        parte(c, passos, QStringLiteral("Boletim misto ") + fm->nome, [&] {
            mista::desenhar_boletim_pdf(c, {*fm, p.contrato, p.empresa, &p.responsavel, f.capa,
                                            mista::furo_spt(*fm, p.furos), mista::Modo::Tecnico});
        });
    }
}

}  // namespace

void desenhar(pdf::Canvas& c, const Fontes& f) {
    Passos passos{f, partes(f)};
    desenhar_partes(c, f, passos);
    passos.fim();
}

std::filesystem::path gerar_relatorio(const Fontes& f, const std::optional<std::filesystem::path>& saida) {
    // Tested here as well as in desenhar_partes, so that nothing is counted or set up for an empty
    // work.
    if (f.projeto.furos.empty()) throw std::runtime_error(SEM_SONDAGENS.toStdString());
    // The extra step is the saving of the file.
    Passos passos{f, partes(f) + 1};
    pdf::Canvas c;
    desenhar_partes(c, f, passos);
    // Only the default folder is prepared here; a path given by the caller is used as it stands.
    if (!saida) config::ensure_dirs();
    const auto caminho =
        saida ? *saida : config::REPORTS_DIR() / config::text_path(nome_arquivo(f.projeto.contrato));
    // Written whole or not at all: an earlier report of the same name stays
    // as it was when this one cannot be written.
    passos.proximo(ETAPA_GRAVAR);
    c.save(caminho);
    passos.fim();
    return caminho;
}

}  // namespace taludex::relatorio
