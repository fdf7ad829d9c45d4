// The three tables of the mixed-borehole log: the SPT part read from the
// linked borehole, the rotary runs with recovery and RQD, and the rock
// characterisation of the technical mode.
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "geotech/taludex_calc.h"
#include "pdf/taludex_caber.h"
#include "reports/taludex_mista_pdf_partes.h"
#include "reports/taludex_nivel_agua.h"

namespace taludex::mista {

using pdf::Align;
using pdf::Canvas;
using pdf::Font;

namespace {

// Head titles and row cells are both placed from the same x and w, in points, so a width changed
// in one list moves the title and its values together.
struct Coluna {
    QString titulo;
    double x, w;
};

// Columns from their widths, left to right from M; the last one takes the
// rest of the content width.
std::vector<Coluna> colunas(std::initializer_list<std::pair<const char*, double>> dadas) {
    std::vector<Coluna> r;
    double x = M;
    for (const auto& [t, w] : dadas) {
        // A width of 0 means the rest of the content width, which works just for the final entry:
        // a column after it would start at the right margin. In the SPT table the six fixed widths
        // add up to 230, so the last column starts at M + 230 and is CW - 230 wide.
        const double largura = w > 0 ? w : M + CW - x;
        r.push_back({QString::fromUtf8(t), x, largura});
        x += largura;
    }
    return r;
}

// The code of a grade: its first characters, never half of one.
QString codigo_de(const QString& texto, int n) {
    // The count is in UTF-16 units and a shorter text is returned whole. When the cut would fall
    // inside a surrogate pair one more unit is taken, so the result can hold n + 1 units.
    qsizetype k = std::min<qsizetype>(n, texto.size());
    if (k > 0 && k < texto.size() && texto.at(k - 1).isHighSurrogate()) ++k;
    return texto.left(k);
}

// A title that is too wide for its column, split in two before its unit:
// "Recup" over "(m)", "Recup." over "%". Nothing when it has no such unit.
std::optional<std::pair<QString, QString>> em_duas(const QString& t) {
    // The bracket is tried first: "Recup(m)" splits at index 5 into "Recup" and "(m)". Without
    // one, a closing percent sign is cut off, so "RQD%" gives "RQD" and "%". A unit at index 0 has
    // no title before it and is not split.
    qsizetype k = t.indexOf('(');
    if (k <= 0 && t.endsWith('%')) k = t.size() - 1;
    if (k <= 0) return std::nullopt;
    return std::pair{t.left(k).trimmed(), t.mid(k).trimmed()};
}

// A head row: filled in the primary colour, its titles in white fitted to
// their columns; `esquerda` names the one title set left-aligned, 4 pt in.
// With `duas_linhas` a title too wide for its column goes on two lines
// instead of shrinking.
void cabeca(Canvas& c, const std::vector<Coluna>& cols, double y, double h, double tamanho, double base,
            const Cores& cores, int esquerda = -1, bool duas_linhas = false) {
    // Here y is the top edge of the row and base the height of the text above its bottom edge. The
    // cursor is not moved; callers lower f.y by the head's height themselves.
    c.set_fill_color(cores.primaria);
    c.set_stroke_color(cores.texto);
    c.set_line_width(0.6);
    c.rect(M, y - h, CW, h, true, true);
    const auto estilo = pdf::text_style(Font::HelveticaBold, tamanho, COR_BRANCO);
    for (int i = 0; i < int(cols.size()); ++i) {
        const Coluna& k = cols[size_t(i)];
        if (i == esquerda) {
            // This title is placed before the split is considered, so the left-aligned column
            // stays on one line even with duas_linhas.
            caber::celula(c, k.x, k.w, y - h + base, k.titulo, estilo, Align::Left, 4);
            continue;
        }
        const auto partes = em_duas(k.titulo);
        if (duas_linhas && partes && Canvas::string_width(k.titulo, estilo) > k.w - 2 * caber::FOLGA) {
            // The two lines hang from the row's middle and ignore base: in a head 20 high they
            // stand at y - 9 and y - 16.
            caber::celula(c, k.x, k.w, y - h / 2 + 1, partes->first, estilo, Align::Centre);
            caber::celula(c, k.x, k.w, y - h / 2 - 6, partes->second, estilo, Align::Centre);
            continue;
        }
        caber::celula(c, k.x, k.w, y - h + base, k.titulo, estilo, Align::Centre);
    }
}

// Zebra tint for even rows, white for odd ones, in the cell border.
void fundo(Canvas& c, int i, double y_base, double h) {
    // The tint depends on the row's index in the table, not on its place on the page, so a row
    // continued on the next page keeps its colour. The fill spans the full width and has to be
    // drawn before the row's text.
    if (i % 2 == 0)
        c.set_fill_color_rgb(0.96, 0.99, 0.99);
    else
        c.set_fill_color(COR_BRANCO);
    c.set_stroke_color(COR_BORDA);
    c.set_line_width(0.4);
    c.rect(M, y_base, CW, h, true, true);
}

void centrado(Canvas& c, const Coluna& k, double y, const QString& texto, const pdf::TextStyle& estilo) {
    caber::celula(c, k.x, k.w, y, uma_linha(texto), estilo, Align::Centre);
}

QString ou_traco(const QString& s) {
    // The text is put on one line and trimmed before the test, so a field holding nothing but
    // spaces also shows the dash.
    const QString t = uma_linha(s).trimmed();
    return t.isEmpty() ? TRACO : t;
}

QString ou_traco_vazio(const QString& t) {
    // For text that calc has already formatted: it is tested as it stands, with no trimming.
    return t.isEmpty() ? TRACO : t;
}

// A table's head drawn now; what is returned turns the page and draws the
// head again at the top of the next.
std::function<void()> com_cabeca(Folha& f, const std::function<void()>& desenhar_cabeca) {
    desenhar_cabeca();
    // The returned function keeps a reference to the sheet and a copy of the head's drawing
    // function, which itself refers to the caller's locals. It must therefore not outlive the
    // section that made it.
    return [&f, desenhar_cabeca] {
        f.nova_pagina();
        desenhar_cabeca();
    };
}

}  // namespace

// --- SPT part ------------------------------------------------------------------

double _draw_spt_section(Folha& f, const models::Furo& spt, double corte, const Cores& cores) {
    Canvas& c = f.c;
    // Pointers are sorted instead of the samples, so the borehole's own order is untouched; they
    // stay valid as long as spt does. A cut of zero or less keeps every sample. With a cut at 12
    // m, a sample at 11.99 is kept and one at 12.00 is left to the rotary part.
    std::vector<const models::AmostraCampo*> amostras;
    for (const auto& a : spt.amostras)
        if (!(corte > 0) || a.profundidade < corte - 1e-6) amostras.push_back(&a);
    // Samples at equal depths keep the order in which they were recorded.
    std::stable_sort(amostras.begin(), amostras.end(),
                     [](auto* a, auto* b) { return a->profundidade < b->profundidade; });

    // Title, info line and the head stay with three rows.
    constexpr double SOBRE = 14 + 14, CABECA = 16, LINHA = 13, PISO = M + 40;
    // The three rooms passed are what is left on this page under title and head, the same on a
    // fresh page, and a fresh page with the head alone, as on continuations. They use f.y before
    // anything is drawn, so this has to come before the title.
    const std::vector<std::size_t> quebras =
        quebras_tabela(std::vector<double>(amostras.size(), LINHA), f.y - SOBRE - CABECA - PISO,
                       TOPO_CONT - SOBRE - CABECA - PISO, TOPO_CONT - CABECA - PISO);
    // A break at row 0 moves the whole section to a new page. With no breaks listed, the room for
    // one row is measured directly: 28 + 16 + 13 = 57 points above PISO.
    if (quebras.empty() ? f.y - SOBRE - CABECA - LINHA < PISO : quebra_em(quebras, 0)) f.nova_pagina();
    c.draw_text(M, f.y, QStringLiteral("TRECHO DE SOLO — PERCUSSÃO (SPT)"), cores.titulo_secao());
    f.y -= 14;

    // The water readings as the borehole's own log names them.
    const QString na = nivel_agua::resumo(spt, QStringLiteral("    ·    "));
    const QString info = QStringLiteral("Furo SPT: ") + uma_linha(spt.nome()) + QStringLiteral("    ·    ") +
                         (na.isEmpty() ? QStringLiteral("N.A.: ") + TRACO : na) +
                         QStringLiteral("    ·    Revestimento: ") + num(spt.revestimento, 2) +
                         QStringLiteral(" m    ·    Cota boca: ") + num(spt.cota_boca, 2) +
                         QStringLiteral(" m");
    caber::escrever(c, M, f.y, CW, info, cores.em_apagada(Font::Helvetica, 7.5), Align::Left);
    f.y -= 14;

    // With no samples this note stands in for the head and rows, and the function returns before
    // the rotary-start band.
    if (amostras.empty()) {
        c.draw_text(M, f.y, QStringLiteral("Sem dados de percussão registrados para este furo."),
                    cores.em_apagada(Font::HelveticaOblique, 8));
        f.y -= 16;
        return f.y;
    }

    const auto cols = colunas({{"Prof.(m)", 40},
                               {"1ª", 22},
                               {"2ª", 22},
                               {"3ª", 22},
                               {"N(SPT)", 36},
                               {"Designação", 88},
                               {"Classificação do material", 0}});
    // The first head is drawn by this very call, so f.y must already be below the info line. The
    // drawing function lowers f.y itself, which leaves the cursor at the first row on every page.
    const auto quebrar = com_cabeca(f, [&] {
        cabeca(c, cols, f.y, CABECA, 6.4, 5, cores, 6);
        f.y -= CABECA;
    });
    const auto celula = cores.em_texto(Font::Helvetica, 6.6);
    const auto celula_n = pdf::text_style(Font::HelveticaBold, 6.6, cores.secundaria);
    const auto classificacao = cores.em_texto(Font::Helvetica, 6.2);
    // Layer of the previous row: the classification is written once for a run of samples in the
    // same layer.
    const models::Camada* ultima = nullptr;
    for (size_t i = 0; i < amostras.size(); ++i) {
        const auto& a = *amostras[i];
        // Row 0 is left out of the planned breaks because its break was taken before the title.
        // The second test turns the page for any row that would still end below PISO.
        if ((i > 0 && quebra_em(quebras, i)) || f.y - LINHA < PISO) {
            quebrar();
            // Forgetting the layer makes the first row of the new page name it again, so that page
            // can be read alone.
            ultima = nullptr;
        }
        const double base = f.y - LINHA;
        fundo(c, int(i), base, LINHA);
        const std::optional<int> n = calc::n_spt(a);
        const models::Camada* camada = calc::camada_em(spt, a.profundidade);
        // Without an N value the designation is empty and its cell stays blank, while the N column
        // shows a dash.
        const QString designacao = n ? calc::designacao(n, calc::is_argiloso(camada)).label : QString();

        const double yt = base + 4.5;
        centrado(c, cols[0], yt, num(a.profundidade, 2), celula);
        for (int k = 0; k < 3; ++k)
            centrado(c, cols[size_t(k) + 1], yt, ou_traco_vazio(calc::texto_segmento(a, k)), celula);
        centrado(c, cols[4], yt, ou_traco_vazio(calc::texto_n_spt(a)), celula_n);
        centrado(c, cols[5], yt, designacao, celula);
        if (camada && camada != ultima) {
            caber::celula(c, cols[6].x, cols[6].w, yt, uma_linha(camada->classificacao).trimmed(),
                          classificacao, Align::Left, 4);
        }
        // A sample outside any layer stores null here, so a layer that resumes after such a gap is
        // named again.
        ultima = camada;
        f.y = base;
    }

    // The band needs no page test of its own: rows end at M + 40 or higher, so its lower edge, 4 +
    // 14 points further down, is still at least M + 22.
    f.y -= 4;
    c.set_fill_color(QStringLiteral("#FFF6E6"));
    c.set_stroke_color(COR_ALERTA);
    c.set_line_width(0.5);
    c.rect(M, f.y - 14, CW, 14, true, true);
    caber::escrever(c, M + 6, f.y - 10, CW - 12,
                    QStringLiteral("▼ INÍCIO DA ROTATIVA — ") + num(corte, 2) +
                        QStringLiteral(" m  (impenetrável ao SPT / passagem para rocha)"),
                    pdf::text_style(Font::HelveticaBold, 7, QStringLiteral("#9A6B00")), Align::Left);
    f.y -= 24;
    return f.y;
}

// --- rotary runs -----------------------------------------------------------------

namespace {

// Lowest point a run's row may reach. The break planning and colocar_linha both receive it and
// must agree, or rows would turn the page where no break was planned.
constexpr double ROT_PISO = M + 60;
constexpr double ROT_LINHA = 18;
constexpr double ROT_PASSO = 7.8;  // description lines, Helvetica 6.8

double altura_rotativa(int n) {
    // 12 points down to the first baseline, one step for each further line, and 6 below the last:
    // one line gives 18, three give 12 + 15.6 + 6 = 33.6. The 12 has to match the offset used when
    // the lines are drawn.
    return std::max(ROT_LINHA, 12 + ROT_PASSO * (n - 1) + 6);
}

}  // namespace

// Every description is wrapped before anything is drawn, because the row heights decide the page
// breaks. Drawing starts at f.y and the return value is the y under the table.
double _draw_log_rotativo(Folha& f, const FuroMisto& fm, const Cores& cores) {
    Canvas& c = f.c;
    constexpr double SOBRE = 16, CABECA = 20;
    const auto cols = colunas({{"Man.", 20},
                               {"P.Ini(m)", 26},
                               {"P.Fim(m)", 26},
                               {"Perf(m)", 28},
                               {"Recup(m)", 28},
                               {"Recup.%", 22},
                               {"RQD%", 22},
                               {"Grau Alt.", 30},
                               {"Descrição Litológica e Geotécnica", 0}});
    const Coluna& desc = cols[8];
    const auto descricao = cores.em_texto(Font::Helvetica, 6.8);
    std::vector<QStringList> descricoes;
    std::vector<double> alturas;
    for (const ManobraRotativa& m : fm.manobras) {
        // A blank description becomes one empty line, so the run still gets a row for its figures
        // and both lists stay in step with fm.manobras. The 6 points taken from the width are 3 on
        // each side, as the text starts at desc.x + 3.
        descricoes.push_back(m.litologia.trimmed().isEmpty()
                                 ? QStringList{QString()}
                                 : caber::quebrar_paragrafos_partindo(m.litologia.trimmed(), descricao.font,
                                                                      descricao.size, desc.w - 6));
        alturas.push_back(altura_rotativa(int(descricoes.back().size())));
    }
    // The title and the head stay with three runs.
    const std::vector<std::size_t> quebras =
        quebras_tabela(alturas, f.y - SOBRE - CABECA - ROT_PISO, TOPO_CONT - SOBRE - CABECA - ROT_PISO,
                       TOPO_CONT - CABECA - ROT_PISO);
    // When no break is listed, as may be with no runs, title, head and a single row or note still
    // need 16 + 20 + 18 = 54 points above the floor.
    if (quebras.empty() ? f.y - SOBRE - CABECA - ROT_LINHA < ROT_PISO : quebra_em(quebras, 0))
        f.nova_pagina();
    c.draw_text(M, f.y, QStringLiteral("TRECHO ROTATIVO — LOG DE TESTEMUNHOS"), cores.titulo_secao());
    f.y -= SOBRE;

    const auto quebrar = com_cabeca(f, [&] {
        cabeca(c, cols, f.y, CABECA, 6.2, 6, cores, -1, true);
        f.y -= CABECA;
    });

    const auto celula = cores.em_texto(Font::Helvetica, 7);
    for (size_t i = 0; i < fm.manobras.size(); ++i) {
        const ManobraRotativa& m = fm.manobras[i];
        const QStringList& linhas = descricoes[i];
        if (i > 0 && quebra_em(quebras, i)) quebrar();
        // A description too tall for the page can be drawn in slices: the callback gets the first
        // line and the number of lines of each slice. Nothing else in this loop lowers f.y, so
        // moving the cursor is left to colocar_linha.
        colocar_linha(
            f, int(linhas.size()), ROT_PISO, altura_rotativa, [&] { quebrar(); },
            [&](bool primeira, int inicio, int quantas, double topo, double h) {
                const double base = topo - h;
                fundo(c, int(i), base, h);
                // Figures and bar belong to the first slice; a continuation carries description
                // lines alone, so a run is not read as two.
                if (primeira) {
                    // The 22.0 repeats the width of the "Recup.%" column and must change with it:
                    // 80 % gives 17.6 points, and the 125 % limit gives 27.5, which is 5.5 past
                    // the edge. The bar comes before the figures so that they stand on top of it.
                    const std::optional<int> pr = m.pr_pct();
                    // Past 100 % the bar may cross its column's edge, but
                    // never run over the table.
                    const double w = pr ? 22.0 * std::clamp(*pr, 0, 125) / 100.0 : 0.0;
                    if (w > 0) {
                        c.set_fill_color_rgb(0.04, 0.74, 0.61, 0.25);
                        c.rect(cols[5].x, base + 1, w, h - 2, false, true);
                    }
                    const double yt = topo - 12;
                    centrado(c, cols[0], yt, QString::number(i + 1), celula);
                    centrado(c, cols[1], yt, num(m.prof_ini, 2), celula);
                    centrado(c, cols[2], yt, num(m.prof_fim, 2), celula);
                    centrado(c, cols[3], yt, num(m.trecho_perf, 2), celula);
                    // Nothing measured is a dash, never 0 %.
                    centrado(c, cols[4], yt, m.testem_recup ? num(*m.testem_recup, 2) : TRACO, celula);
                    centrado(c, cols[5], yt, pct_ou_traco(pr), celula);
                    // A measured RQD is set in bold in the colour of its class; the dash of an
                    // unmeasured one keeps the plain cell style.
                    centrado(c, cols[6], yt, pct_ou_traco(m.rqd),
                             m.rqd ? pdf::text_style(Font::HelveticaBold, 7, cor_rqd(*m.rqd, cores.primaria))
                                   : celula);
                    centrado(c, cols[7], yt, codigo_de(m.grau_alt, 3), celula);
                }
                // draw_string takes no style of its own, so the description's is set after the
                // cells, which were drawn in others.
                c.set_text_style(descricao);
                for (int k = 0; k < quantas; ++k)
                    c.draw_string(desc.x + 3, topo - 12 - ROT_PASSO * k, linhas[inicio + k]);
            });
    }
    // A head over nothing would read as rows lost: the table says it is empty.
    if (fm.manobras.empty()) {
        c.draw_text(M + 3, f.y - 12, SEM_MANOBRAS, cores.em_apagada(Font::HelveticaOblique, 8));
        f.y -= ROT_LINHA;
    }
    return f.y;
}

// --- rock characterisation ----------------------------------------------------------

namespace {

constexpr double CAR_PISO = M + 40;
constexpr double CAR_LINHA = 16;
constexpr double CAR_PASSO = 7.2;  // Helvetica 6.2

double altura_caracterizacao(int n) {
    // Same rule as the rotary rows with smaller steps: one line gives 11 + 5 = 16, four give 11 +
    // 21.6 + 5 = 37.6.
    return std::max(CAR_LINHA, 11 + CAR_PASSO * (n - 1) + 5);
}

}  // namespace

double _draw_caracterizacao(Folha& f, const FuroMisto& fm, const Cores& cores) {
    Canvas& c = f.c;
    // This comes before the breaks are planned, since they are computed from f.y. At M + 110,
    // title and head leave 36 points above the floor, enough for two one-line rows or for the note
    // of an empty table.
    if (f.y < M + 110) f.nova_pagina();
    constexpr double SOBRE = 16, CABECA = 18;
    const auto cols = colunas({{"Man.", 20},
                               {"Coer.", 30},
                               {"Frat.", 30},
                               {"Perda d'água", 78},
                               {"Cond.", 30},
                               {"k (cm/s)", 46},
                               {"Descontinuidades", 0}});
    const Coluna& desc = cols[6];
    const auto celula = cores.em_texto(Font::Helvetica, 6.4);
    const auto descricao = cores.em_texto(Font::Helvetica, 6.2);
    std::vector<QStringList> descricoes;
    std::vector<double> alturas;
    for (const ManobraRotativa& m : fm.manobras) {
        const QString d = m.descontinuidades.trimmed();
        // Unlike the lithology, a blank field here shows a dash.
        descricoes.push_back(
            d.isEmpty() ? QStringList{TRACO}
                        : caber::quebrar_paragrafos_partindo(d, descricao.font, descricao.size, desc.w - 6));
        alturas.push_back(altura_caracterizacao(int(descricoes.back().size())));
    }
    // The title and the head stay with three runs.
    const std::vector<std::size_t> quebras =
        quebras_tabela(alturas, f.y - SOBRE - CABECA - CAR_PISO, TOPO_CONT - SOBRE - CABECA - CAR_PISO,
                       TOPO_CONT - CABECA - CAR_PISO);
    // No separate test for an empty break list is needed, because the minimum room was secured at
    // the start.
    if (quebra_em(quebras, 0)) f.nova_pagina();
    c.draw_text(M, f.y, QStringLiteral("CARACTERIZAÇÃO DA ROCHA (POR MANOBRA)"), cores.titulo_secao());
    f.y -= SOBRE;

    const auto quebrar = com_cabeca(f, [&] {
        cabeca(c, cols, f.y, CABECA, 6.0, 6, cores, 6);
        f.y -= CABECA;
    });
    for (size_t i = 0; i < fm.manobras.size(); ++i) {
        const ManobraRotativa& m = fm.manobras[i];
        const QStringList& linhas = descricoes[i];
        if (i > 0 && quebra_em(quebras, i)) quebrar();
        colocar_linha(
            f, int(linhas.size()), CAR_PISO, altura_caracterizacao, [&] { quebrar(); },
            [&](bool primeira, int inicio, int quantas, double topo, double h) {
                fundo(c, int(i), topo - h, h);
                if (primeira) {
                    const double yt = topo - 11;
                    // A class that is blank or already stored as the dash prints as the dash; any
                    // other is cut to its first two characters.
                    const QString classe = m.permeab_classe.trimmed();
                    centrado(c, cols[0], yt, QString::number(i + 1), celula);
                    centrado(c, cols[1], yt, codigo_de(m.coerencia, 2), celula);
                    centrado(c, cols[2], yt, codigo_de(m.fraturamento, 2), celula);
                    centrado(c, cols[3], yt, ou_traco(m.perda_dagua), celula);
                    centrado(c, cols[4], yt,
                             (classe.isEmpty() || classe == TRACO) ? TRACO : codigo_de(classe, 2), celula);
                    centrado(c, cols[5], yt, ou_traco(m.permeab_k), celula);
                }
                c.set_text_style(descricao);
                for (int k = 0; k < quantas; ++k)
                    c.draw_string(desc.x + 3, topo - 11 - CAR_PASSO * k, linhas[inicio + k]);
            });
    }
    if (fm.manobras.empty()) {
        c.draw_text(M + 3, f.y - 11, SEM_MANOBRAS, cores.em_apagada(Font::HelveticaOblique, 8));
        f.y -= CAR_LINHA;
    }
    // The gap under the table is included in the returned y, so whatever follows can start there
    // directly.
    f.y -= 14;
    return f.y;
}

}  // namespace taludex::mista
