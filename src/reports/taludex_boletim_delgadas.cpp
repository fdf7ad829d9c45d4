// The table of the thin layers: the layers whose texts had no room on the
// profile, where a note "camadas delgadas: ver tabela" stands for them. It
// follows the profile's sheets, on sheets of the same frame (header,
// identification, footer with the signature), and goes on over as many as it
// needs, its head row repeated.
#include <algorithm>

#include "core/taludex_config.h"
#include "pdf/taludex_caber.h"
#include "reports/taludex_blocos.h"
#include "reports/taludex_boletim.h"

namespace taludex::boletim {

using namespace taludex::config;
using pdf::Align;
using pdf::Canvas;
using pdf::Font;

namespace {

// The room of the table: from under the identification block down to the footer.
constexpr double TOPO = BODY_TOP + COLHEAD_H;
constexpr double BASE_TITULO = TOPO - 12;
constexpr double PISO = BODY_BOTTOM + 6;
constexpr double LARGURA_PROF = 46;

const pdf::TextStyle DESCRICAO = pdf::text_style(Font::Helvetica, 6.4, COLOR_TEXT);

blocos::Tabela tabela() {
    blocos::Tabela t;
    t.titulo = QStringLiteral("Camadas delgadas — indicadas no perfil por “") + caber::NOTA_DELGADAS +
               QStringLiteral("”");
    t.titulos = {QStringLiteral("De (m)"), QStringLiteral("Até (m)"),
                 QStringLiteral("Descrição do material")};
    t.x = M + 6;
    t.largura = CW - 12;
    t.colunas = blocos::colunas(t.x, {LARGURA_PROF, LARGURA_PROF, t.largura - 2 * LARGURA_PROF},
                                {Align::Centre, Align::Centre, Align::Left},
                                {Align::Centre, Align::Centre, Align::Left});
    // Lines far enough apart for the tall Greek and symbol letters of
    // descriptions (γ, φ, ≈) to keep clear of the next line.
    t.linha = 12;
    t.passo = 8.4;
    t.estilo_titulo = pdf::text_style(Font::HelveticaBold, 7.2, COLOR_TEXT);
    t.estilo_cabeca = pdf::text_style(Font::HelveticaBold, 6.0, COLOR_TEXT);
    t.estilo_celula = DESCRICAO;
    t.fundo_cabeca = COLOR_BG_ALT;
    t.borda_cabeca = COLOR_TEXT;
    t.zebra = COLOR_BORDER_SOFT;
    t.borda = COLOR_BORDER;
    return t;
}

// One row a layer: its depths and its whole description, wrapped; a
// description longer than a sheet holds is cut there with "…", so that every
// row fits on a sheet.
std::vector<blocos::Celulas> linhas(const blocos::Tabela& t,
                                    const std::vector<BoletimPDF::CamadaDelgada>& delgadas) {
    const double sala = (BASE_TITULO - 6 - t.linha) - PISO;
    const int max_linhas = std::max(1, int((sala - t.linha) / t.passo) + 1);
    const double largura = t.colunas[2].w - 2 * blocos::RECUO_CELULA;
    std::vector<blocos::Celulas> v;
    v.reserve(delgadas.size());
    for (const auto& d : delgadas) {
        const QString texto = d.descricao.trimmed();
        v.push_back({{num_br(d.topo, 2)},
                     {num_br(d.base, 2)},
                     texto.isEmpty()
                         ? QStringList{QStringLiteral("—")}
                         : caber::linhas(texto, DESCRICAO.font, DESCRICAO.size, largura, max_linhas)});
    }
    return v;
}

}  // namespace

int BoletimPDF::_n_folhas_delgadas(const std::vector<CamadaDelgada>& delgadas) const {
    if (delgadas.empty()) return 0;
    const blocos::Tabela t = tabela();
    return blocos::paginas_tabela(t, linhas(t, delgadas), BASE_TITULO, PISO, 0, BASE_TITULO);
}

void BoletimPDF::_folhas_delgadas(Canvas& c, const std::vector<CamadaDelgada>& delgadas, int primeira,
                                  int folhas) const {
    if (delgadas.empty()) return;
    int folha = primeira;
    const auto abrir = [&] {
        _header(c, folha, folhas);
        _idblock(c);
        c.set_stroke_color(COLOR_TEXT);
        c.set_line_width(0.8);
        c.rect(M, BODY_BOTTOM, CW, TOPO - BODY_BOTTOM);
        return BASE_TITULO;
    };
    const auto fechar = [&] {
        _footer(c);
        _side_norma(c);
        c.show_page();
    };
    const blocos::Tabela t = tabela();
    blocos::tabela(c, t, linhas(t, delgadas), abrir(), PISO, 0, [&] {
        fechar();
        ++folha;
        return abrir();
    });
    fechar();
}

}  // namespace taludex::boletim
