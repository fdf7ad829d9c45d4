// The sheet frame of the borehole log: page plan, header, identification
// block, column heads, footer and side band. The technical grid of each page
// is drawn in taludex_boletim_corpo.cpp.
#include "reports/taludex_boletim.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/taludex_config.h"
#include "core/taludex_identidade.h"
#include "core/taludex_nomes.h"
#include "geotech/taludex_calc.h"
#include "pdf/taludex_pdf_util.h"
#include "pdf/taludex_caber.h"
#include "reports/taludex_blocos.h"

namespace taludex::boletim {

namespace fs = std::filesystem;
using namespace taludex::config;
using pdf::Canvas;
using pdf::Font;

namespace {

// Column widths in grid order; the classification column takes the rest.
constexpr std::array<double, N_COLUNAS - 1> LARGURAS = {13, 16, 11, 11, 11, 26, 26, 11, 11, 24, 148, 34, 22};

// A ceiling that ignores the last bits of a floating-point sum, so that
// 26.000000000004 metres stays 26 and does not become a page of 27.
double teto(double v) {
    return std::ceil(v - 1e-9);
}

// One line fitted to its box by the shared rule: reduced, then cut.
void escreve(Canvas& c, double x, double y, double largura, const QString& texto, const pdf::TextStyle& e,
             pdf::Align a = pdf::Align::Left, double minimo = 0) {
    caber::escrever(c, x, y, largura, texto, e, a, minimo);
}

pdf::TextStyle estilo(Font f, double tamanho, const QString& cor) {
    return pdf::text_style(f, tamanho, cor);
}

// The text styles of the sheet.
const pdf::TextStyle ROTULO = estilo(Font::Helvetica, 6.6, COLOR_MUTED);
const pdf::TextStyle VALOR = estilo(Font::Helvetica, 7.2, COLOR_TEXT);
const pdf::TextStyle VALOR_NEGRITO = estilo(Font::HelveticaBold, 7.2, COLOR_TEXT);
const pdf::TextStyle REFERENCIA = estilo(Font::HelveticaBold, 11, BRAND_DEEP_BLUE);
const pdf::TextStyle FURO = estilo(Font::HelveticaBold, 10, COLOR_TEXT);
const pdf::TextStyle ROTULO_CAIXA = estilo(Font::Helvetica, 6.0, COLOR_MUTED);
const pdf::TextStyle VALOR_CAIXA = estilo(Font::Helvetica, 7, COLOR_TEXT);
const pdf::TextStyle EMPRESA = estilo(Font::HelveticaBold, 15, BRAND_DEEP_BLUE);
const pdf::TextStyle TITULO = estilo(Font::HelveticaBold, 11, COLOR_TEXT);
const pdf::TextStyle CONTATO = estilo(Font::Helvetica, 7, COLOR_MUTED);
const pdf::TextStyle LEGENDA = estilo(Font::Helvetica, 5.8, COLOR_MUTED);
const pdf::TextStyle RODAPE = estilo(Font::Helvetica, 6.2, COLOR_MUTED);
const pdf::TextStyle RESPONSAVEL = estilo(Font::HelveticaBold, 6.2, COLOR_TEXT);
const pdf::TextStyle PROFISSAO = estilo(Font::Helvetica, 5.6, COLOR_MUTED);
const pdf::TextStyle NORMA = estilo(Font::Helvetica, 5.4, COLOR_MUTED);

// A column head in bold of the given size.
pdf::TextStyle cabeca(double tamanho, const QString& cor = COLOR_TEXT) {
    return estilo(Font::HelveticaBold, tamanho, cor);
}

// Label in the muted face, value (or "—") after a fixed key width, the value
// kept short of `fim` (the next field or the block's edge).
void campo(Canvas& c, double x, double y, const QString& rotulo, const QString& valor, double kw, double fim,
           bool negrito = false) {
    // The label is not fitted to a width, so `kw` has to be wide enough for it. The value gets
    // what is left up to 4 points before `fim`: for "Cliente:" that is from M + 47 to midx - 4.
    c.draw_text(x, y, rotulo, ROTULO);
    escreve(c, x + kw, y, fim - 4 - (x + kw), valor.isEmpty() ? QStringLiteral("—") : valor,
            negrito ? VALOR_NEGRITO : VALOR);
}

}  // namespace

PlanoPaginas plano_paginas(double profundidade_final) {
    // The negated comparison also refuses NaN, which would pass a plain `>` test and reach the
    // conversions to int below.
    if (!(profundidade_final <= PROFUNDIDADE_MAXIMA))
        throw std::runtime_error(
            QStringLiteral("A profundidade final do furo (%1) passa de %2; confira a profundidade das "
                           "amostras na planilha e o limite de sondagem.")
                .arg(metros_br(profundidade_final), metros_br(PROFUNDIDADE_MAXIMA))
                .toStdString());
    // A negative limit typed by mistake must still give a readable page.
    const double desenhada = std::max(profundidade_final + 3.0, 1.0);
    const double max_por_pagina = BODY_H / MIN_PX_POR_METRO;
    PlanoPaginas p;
    // At least one page, also because the next line divides by this count.
    p.paginas = std::max(1, int(teto(desenhada / max_por_pagina)));
    p.metros_por_pagina = std::max(1, int(teto(desenhada / p.paginas)));
    return p;
}

QString escala_impressa(int metros_por_pagina) {
    // Metres drawn over the body's height, both in millimetres.
    const double desenhado_mm = BODY_H * 25.4 / 72.0;
    // Metres times 1000 are millimetres, so this is real length over paper length. A body of 720
    // points would be 254 mm, and 10 m on it would print as 1:39. The denominator is rounded to a
    // whole number.
    const long long n = std::llround(metros_por_pagina * 1000.0 / desenhado_mm);
    return QStringLiteral("1:") + QString::number(n);
}

// Works on a copy of the reference, so the contract keeps its own text. A reference "12/7" goes
// into the name as "12-7" before componente_seguro() sees the whole of it.
QString nome_arquivo(const models::Furo& furo, const models::Contrato& contrato) {
    QString ref = contrato.referencia;
    ref.replace('/', '-');
    return nomes::componente_seguro(QStringLiteral("Boletim_") + furo.nome() + "_" + ref + ".pdf");
}

// Text for the qa column: the blow count times a factor `k` chosen by soil family, over 3, then
// turned from kN/m² into kgf/cm². For "areia" and N = 12 this is 12 * 18 / 3 = 72, and 72 /
// 98.0665 gives about 0.73. No count gives a dash.
QString _capacidade_carga(std::optional<int> n, const QString& familia) {
    if (!n) return QStringLiteral("—");
    const int nn = std::clamp(*n, 0, 50);
    // Kept for a family that matches none of the names below, the empty one included.
    double k = 14;
    if (familia == "argila")
        k = 10;
    else if (familia == "silte")
        k = 12;
    else if (familia == "areia")
        k = 18;
    else if (familia == "pedregulho")
        k = 22;
    else if (familia == "rocha")
        k = 35;
    const double qa_kn = nn * k / 3.0;
    const double qa = qa_kn / 98.0665;
    // Reached only for a count of zero, or a negative one clamped to it: even N = 1 with the
    // smallest factor, 10, gives about 0.03.
    if (qa < 0.01) return QStringLiteral("<0,01");
    return num_br(qa, 2);
}

// --- the document ------------------------------------------------------------

BoletimPDF::BoletimPDF(const models::Furo& furo, const models::Contrato& contrato,
                       const models::Empresa& empresa, const models::ResponsavelTecnico& rt)
    : furo_(furo), contrato_(contrato), empresa_(empresa), rt_(rt) {
    double x = M;
    for (int i = 0; i < N_COLUNAS; ++i) {
        // The fixed widths add up to 364, and the last column gets CW - 364, so the grid always
        // ends at the frame's right edge. Widening a fixed column therefore narrows the
        // classification.
        const double w = i < N_COLUNAS - 1 ? LARGURAS[i] : CW - (x - M);
        cols_[i] = {x, w};
        x += w;
    }
}

std::pair<double, double> BoletimPDF::_cx(Coluna col) const {
    // The enum's value is the index, so the order of Coluna and the order of LARGURAS have to stay
    // the same.
    return cols_[int(col)];
}

// Settles the plan and the thin-layer table before drawing, because each header prints the total
// of sheets. That total is right only while _n_folhas_delgadas() agrees with what
// _folhas_delgadas() really draws.
void BoletimPDF::desenhar(Canvas& c) const {
    const PlanoPaginas plano = plano_paginas(calc::profundidade_desenhada(furo_));
    // The table of the thin layers follows the profile and counts among its sheets.
    const std::vector<CamadaDelgada> delgadas = camadas_delgadas();
    const int folhas = plano.paginas + _n_folhas_delgadas(delgadas);
    for (int k = 0; k < plano.paginas; ++k) {
        // Consecutive pages share their limit: at 12 m a page the first covers 0 to 12 and the
        // second 12 to 24. Both limits are computed from k, not summed up, so no rounding error
        // builds up.
        const double d0 = double(k) * plano.metros_por_pagina;
        const double d1 = double(k + 1) * plano.metros_por_pagina;
        _page(c, d0, d1, k + 1, folhas, BODY_TOP, BODY_BOTTOM);
        c.show_page();
    }
    _folhas_delgadas(c, delgadas, plano.paginas + 1, folhas);
}

fs::path BoletimPDF::gerar(const fs::path& path) const {
    return documento::gravar(*this, path);
}

QString BoletimPDF::nome_arquivo() const {
    // The namespace is needed: inside the class the plain name would find this member, which takes
    // no arguments, and not the free function.
    return boletim::nome_arquivo(furo_, contrato_);
}

std::optional<documento::Documento::Metadados> BoletimPDF::metadados() const {
    return Metadados{QStringLiteral("Boletim de Sondagem ") + furo_.nome(), empresa_.nome};
}

// `top` is both the lower edge of the column heads, which grow upwards from it, and the upper edge
// of the body, so the two meet without a gap.
void BoletimPDF::_page(Canvas& c, double d0, double d1, int pagina, int paginas, double top,
                       double bottom) const {
    _header(c, pagina, paginas);
    _idblock(c);
    _colheads(c, top);
    _body(c, d0, d1, top, bottom);
    _footer(c);
    _side_norma(c);
}

// --- header ------------------------------------------------------------------

void BoletimPDF::_header(Canvas& c, int pagina, int paginas) const {
    // Lower edge of the header; the offsets below are measured upwards from it.
    const double y = PAGE_H - M - HEADER_H;
    c.set_stroke_color(COLOR_TEXT);
    c.set_line_width(1.1);
    c.rect(M, y, CW, HEADER_H);

    const bool logo = _logo(c, M + 6, y + 8, HEADER_H - 16);

    // The box at the right has four compartments: the reference above y + 40, the borehole's name
    // down to y + 24, the sheet count down to y + 12 and the date at the bottom. The text
    // baselines further down depend on these heights.
    const double bw = 86;
    const double bx = M + CW - bw;
    const double right = M + CW;
    c.set_stroke_color(COLOR_TEXT);
    c.set_line_width(1.1);
    c.line(bx, y, bx, y + HEADER_H);
    c.line(bx, y + 40, right, y + 40);
    c.line(bx, y + 24, right, y + 24);
    c.line(bx, y + 12, right, y + 12);

    const double mid = bx + bw / 2;
    const double caixa = bw - 8;
    // The firm's colour marks its name and the reference, as on its other documents.
    const QString cor = identidade::cor_primaria(empresa_);
    // Takes only font and size from the constant; the colour is replaced by the firm's.
    escreve(c, mid, y + 46, caixa, contrato_.referencia,
            {REFERENCIA.font, REFERENCIA.size, pdf::hex_color(cor)}, pdf::Align::Centre,
            blocos::REFERENCIA_MINIMA);
    escreve(c, mid, y + 29, caixa, furo_.nome(), FURO, pdf::Align::Centre);

    c.draw_text(bx + 4, y + 15, blocos::rotulo_folha(c), ROTULO_CAIXA);
    c.draw_text(bx + 4, y + 3, QStringLiteral("Data"), ROTULO_CAIXA);
    // Room taken by the label plus a gap of 3. The sheet label is measured for both rows, which
    // works for the date as well because "Data" is shorter than "Folha" and "Página".
    const double rotulo = Canvas::string_width(blocos::rotulo_folha(c), ROTULO_CAIXA) + 3;
    escreve(c, right - 4, y + 15, caixa - rotulo, blocos::folha(c, pagina, paginas), VALOR_CAIXA,
            pdf::Align::Right);
    escreve(c, right - 4, y + 3, caixa - rotulo, furo_.data_termino, VALOR_CAIXA, pdf::Align::Right);

    // The texts keep their place beside the square, logo or none.
    (void)logo;
    const double tx = M + 60 + 4;
    const double largura = bx - 6 - tx;
    escreve(c, tx, y + 40, largura, empresa_.nome, {EMPRESA.font, EMPRESA.size, pdf::hex_color(cor)},
            pdf::Align::Left, blocos::NOME_MINIMO);
    // A borehole without its own description gets the standard title, so this line is not left
    // blank.
    escreve(c, tx, y + 24, largura,
            furo_.descricao.isEmpty() ? QStringLiteral("Sondagem de Reconhecimento a Percussão")
                                      : furo_.descricao,
            TITULO);
    escreve(c, tx, y + 6, largura, empresa_.contato, CONTATO);
}

bool BoletimPDF::_logo(Canvas& c, double x, double y, double s) const {
    // The company's own logo or none: the firm signs the log, not the program.
    return !empresa_.logo_path.isEmpty() &&
           c.draw_image(empresa_.logo_path, x, y, s, s, true, pdf::Anchor::C, true);
}

// --- identification block ----------------------------------------------------

void BoletimPDF::_idblock(Canvas& c) const {
    // Lower edge of the block, which hangs directly under the header. Rules at y0 + 44 and y0 + 13
    // make three bands: contract and sampler data side by side, the borehole's fields in two rows,
    // and the drilling legend.
    const double y0 = PAGE_H - M - HEADER_H - IDBLOCK_H;
    c.set_stroke_color(COLOR_TEXT);
    c.set_line_width(0.8);
    c.rect(M, y0, CW, IDBLOCK_H);

    const double midx = M + 0.56 * CW;
    c.set_stroke_color(COLOR_BORDER);
    c.set_line_width(0.5);
    c.line(M, y0 + 44, M + CW, y0 + 44);
    c.line(M, y0 + 13, M + CW, y0 + 13);
    // The middle rule stops at y0 + 44 because the rows below are divided at other positions.
    c.line(midx, y0 + 44, midx, y0 + IDBLOCK_H);

    const double xl = M + 5;
    const double fim = M + CW;
    campo(c, xl, y0 + 76, QStringLiteral("Cliente:"), contrato_.cliente, 42, midx);
    campo(c, xl, y0 + 63, QStringLiteral("Obra:"), contrato_.obra, 42, midx);
    campo(c, xl, y0 + 50, QStringLiteral("Local:"), contrato_.local, 42, midx);

    const double xr = midx + 8;
    campo(c, xr, y0 + 76, QStringLiteral("Amostrador ext/int:"),
          furo_.amostrador_externo + " / " + furo_.amostrador_interno, 96, fim);
    campo(c, xr, y0 + 63, QStringLiteral("Altura de queda:"), QString::number(furo_.altura_queda_cm) + " cm",
          96, fim);
    campo(c, xr, y0 + 50, QStringLiteral("Peso (PP):"), QString::number(furo_.peso_pp_kgf) + " kgf", 96, fim);

    // The "absent" flag wins even when a level is stored, and a missing level also reads as
    // absent. This test is what allows the optional to be dereferenced further down.
    const bool sem_na = furo_.na_ausente || !furo_.na_inicial;
    // Starts of the fields as fractions of the width. Each field ends where its neighbour begins,
    // so moving one of these also changes the room of the field to its left.
    const double c2 = M + 0.24 * CW, c3 = M + 0.45 * CW, c4 = M + 0.62 * CW, c5 = M + 0.8 * CW;
    campo(c, M + 5, y0 + 33, QStringLiteral("Cota da boca:"), metros_br(furo_.cota_boca), 60, c2);
    campo(c, c2, y0 + 33, QStringLiteral("Revestimento:"), metros_br(furo_.revestimento), 58, c3);
    // The scale the pages are drawn at; the stored text is kept for older readers.
    campo(c, c3, y0 + 33, QStringLiteral("Escala vert.:"),
          escala_impressa(plano_paginas(calc::profundidade_desenhada(furo_)).metros_por_pagina), 52, c4);
    campo(c, c4, y0 + 33, QStringLiteral("Nível d'água:"),
          sem_na ? QStringLiteral("Ausente") : metros_br(*furo_.na_inicial), 54, c5, true);
    campo(c, c5, y0 + 33, QStringLiteral("Avanço:"), furo_.avanco_circ_agua, 38, fim);
    campo(c, M + 5, y0 + 20, QStringLiteral("Coordenadas:"), furo_.coordenadas + "; " + furo_.datum, 60, c3);
    // Manual and mechanised results are not the same: the client's engineer looks for it.
    campo(c, c3, y0 + 20, QStringLiteral("Sistema:"), models::texto_sistema(furo_), 36, c5);
    campo(c, c5, y0 + 20, QStringLiteral("Sondador:"), furo_.sondador, 46, fim);

    QString legenda = QStringLiteral("Perfuração:   ");
    // Shows six entries at most, and fewer when the list is shorter. The line is drawn without
    // being fitted, so this limit is what bounds its length.
    for (int i = 0; i < 6 && i < int(PERFURACAO.size()); ++i) {
        if (i > 0) legenda += QStringLiteral("    ");
        legenda += PERFURACAO[i].first + " = " + PERFURACAO[i].second;
    }
    c.draw_text(M + 5, y0 + 4, legenda, LEGENDA);
}

// --- column heads --------------------------------------------------------------

void BoletimPDF::_colheads(Canvas& c, double y) const {
    // `y` is the lower edge of the heads. The fill has to come first, as the rules and texts lie
    // over it.
    c.set_fill_color(COLOR_BG_ALT);
    c.set_stroke_color(COLOR_TEXT);
    c.set_line_width(0.8);
    c.rect(M, y, CW, COLHEAD_H, true, true);
    c.set_stroke_color(COLOR_TEXT);
    c.set_line_width(0.5);

    const auto centro = [&](Coluna col) {
        const auto [x, w] = _cx(col);
        return x + w / 2;
    };

    // Rules between the columns; inside a group they stop at the group line,
    // and the graph's rule leaves its "0" free as the axis label.
    for (int i = 1; i < N_COLUNAS; ++i) {
        const auto col = Coluna(i);
        const double x = cols_[i].first;
        // 21 is also the height of the line that `grupo` draws, so these inner rules end exactly
        // on it and leave the group's title undivided. Change both together.
        if (col == Coluna::s2 || col == Coluna::s3 || col == Coluna::g23)
            c.line(x, y, x, y + 21);
        else if (col == Coluna::graf)
            c.line(x, y + 10, x, y + COLHEAD_H);
        else
            c.line(x, y, x, y + COLHEAD_H);
    }

    const auto centrado = [&](double x, double yt, const QString& t, const pdf::TextStyle& e) {
        c.draw_text(x, yt, t, e, pdf::Align::Centre);
    };
    const auto empilhado = [&](Coluna col, std::initializer_list<QString> linhas, double tam) {
        int i = 0;
        // Stacks the lines downwards, 7 points apart: "Rev/" sits at y + 22 and "Perf" at y + 15.
        for (const QString& l : linhas) centrado(centro(col), y + 22 - 7 * i++, l, cabeca(tam));
    };
    empilhado(Coluna::na, {QStringLiteral("N.A.")}, 5.6);
    empilhado(Coluna::rev, {QStringLiteral("Rev/"), QStringLiteral("Perf")}, 5.4);
    empilhado(Coluna::comp, {QStringLiteral("Cp")}, 5.6);
    empilhado(Coluna::cons, {QStringLiteral("Cs")}, 5.6);
    empilhado(Coluna::cota, {QStringLiteral("Cota"), QStringLiteral("(m)")}, 5.6);
    empilhado(Coluna::prof, {QStringLiteral("Prof."), QStringLiteral("(m)")}, 5.6);

    // A group's title over its columns, a rule under it and a head per column.
    const auto grupo = [&](Coluna primeira, Coluna ultima, const QString& titulo, double tam_titulo,
                           std::initializer_list<std::pair<Coluna, QString>> cabecas, double y_cabeca,
                           double tam_cabeca) {
        // The span goes from the left edge of the first column to the right edge of the last, so
        // both have to be given in grid order.
        const double x0 = _cx(primeira).first;
        const double x1 = _cx(ultima).first + _cx(ultima).second;
        centrado((x0 + x1) / 2, y + 25, titulo, cabeca(tam_titulo));
        c.line(x0, y + 21, x1, y + 21);
        for (const auto& [col, t] : cabecas) centrado(centro(col), y_cabeca, t, cabeca(tam_cabeca));
    };
    // "Ensaio SPT" over the three segments, "Nº Golpes / 30 cm" over the two sums.
    grupo(Coluna::s1, Coluna::s3, QStringLiteral("Ensaio SPT"), 5.6,
          {{Coluna::s1, QStringLiteral("1ª")},
           {Coluna::s2, QStringLiteral("2ª")},
           {Coluna::s3, QStringLiteral("3ª")}},
          y + 5, 5.8);
    grupo(Coluna::g12, Coluna::g23, QStringLiteral("Nº Golpes / 30 cm"), 5.4,
          {{Coluna::g12, QStringLiteral("1ª e 2ª")}, {Coluna::g23, QStringLiteral("2ª e 3ª")}}, y + 6, 5.4);

    // Graph title, curve legend and N scale; "Perfil" over the profile strip.
    const double gx = _cx(Coluna::graf).first;
    // The profile strip takes the last _PERFIL_W points of the graph's column; title, legend and N
    // scale are centred on what remains.
    const double gw = _cx(Coluna::graf).second - _PERFIL_W;
    centrado(gx + gw / 2, y + 25, QStringLiteral("Resistência × Profundidade"), cabeca(5.6));
    centrado(gx + 0.28 * gw, y + 17, QStringLiteral("— 1ª+2ª"), estilo(Font::Helvetica, 4.8, SPT_CURVE_12));
    centrado(gx + 0.72 * gw, y + 17, QStringLiteral("-- 2ª+3ª"), estilo(Font::Helvetica, 4.8, SPT_CURVE_23));
    // Each value sits at its share of the width: 20 at 40 % of `gw`, while 0 and 50 are centred on
    // the two edges. Dividing by 50.0 matters, as an integer division would put all but the last
    // label at the left.
    for (int v = 0; v <= 50; v += 10)
        centrado(gx + v / 50.0 * gw, y + 4, QString::number(v), estilo(Font::Helvetica, 4.8, COLOR_MUTED));
    centrado(gx + gw + _PERFIL_W / 2, y + 17, QStringLiteral("Perfil"), cabeca(5.0));

    centrado(centro(Coluna::qa), y + 26, QStringLiteral("qa"), cabeca(4.8, BRAND_DEEP_BLUE));
    centrado(centro(Coluna::qa), y + 18, QStringLiteral("kgf/cm²"),
             estilo(Font::Helvetica, 4.4, COLOR_MUTED));

    centrado(centro(Coluna::classif), y + 16, QStringLiteral("Classificação do Material"), cabeca(6.4));
}

// --- footer and side band ------------------------------------------------------

void BoletimPDF::_footer(Canvas& c) const {
    // The table stands 64 above the page's lower edge and is 26 high, in three equal rows: class
    // numbers on top, then sands, then clays. The address, contact and signature below use fixed
    // heights that rely on this 64.
    const double y = 64, h = 26;
    const double x_celulas = M + 150;
    // One cell per class of the longer scale: six for clays, five for sands.
    const int classes = int(std::max(LEGENDA_COMP.size(), LEGENDA_CONS.size()));
    const double celula = (CW - 150) / classes;
    c.set_stroke_color(COLOR_TEXT);
    c.set_line_width(0.8);
    c.rect(M, y, CW, h);
    c.line(x_celulas, y, x_celulas, y + h);
    c.set_line_width(0.4);
    for (int i = 1; i < classes; ++i) c.line(x_celulas + i * celula, y, x_celulas + i * celula, y + h);
    c.line(M, y + h * 2 / 3, M + CW, y + h * 2 / 3);
    c.line(M, y + h / 3, M + CW, y + h / 3);

    const double y_comp = y + h / 3 + 3;
    const double y_cons = y + 3;
    c.draw_text(M + 3, y + 18, QStringLiteral("Compacidade / Consistência"), cabeca(5.6));
    const auto grupo = estilo(Font::Helvetica, 5.2, COLOR_TEXT);
    c.draw_text(M + 3, y_comp, QStringLiteral("Areias / siltes arenosos"), grupo);
    c.draw_text(M + 3, y_cons, QStringLiteral("Argilas / siltes argilosos"), grupo);

    const auto classe = estilo(Font::Helvetica, 5.0, COLOR_TEXT);
    for (int i = 0; i < classes; ++i) {
        // Middle of cell i: the half step moves it from the cell's left rule to its centre.
        const double cx = x_celulas + (i + 0.5) * celula;
        c.draw_text(cx, y + 18, QString::number(i + 1), cabeca(5.4, BRAND_DEEP_BLUE), pdf::Align::Centre);
        // Each scale checks its own length, so the shorter one leaves its last cells empty instead
        // of reading past its end.
        if (i < LEGENDA_COMP.size())
            escreve(c, cx, y_comp, celula - 3, LEGENDA_COMP[i], classe, pdf::Align::Centre);
        if (i < LEGENDA_CONS.size())
            escreve(c, cx, y_cons, celula - 3, LEGENDA_CONS[i], classe, pdf::Align::Centre);
    }

    // The signature takes the width from here to a1; the address and contact on the left stop 8
    // points before it.
    const double a0 = M + 0.62 * CW;
    const double a1 = M + CW - 6;
    escreve(c, M + 3, 44, a0 - 8 - (M + 3), empresa_.endereco, RODAPE);
    escreve(c, M + 3, 35, a0 - 8 - (M + 3), empresa_.contato, RODAPE);

    // The responsible's signature picture, when set, stands on the line in
    // the room left under the legend table.
    constexpr double LINHA_ASSINATURA = 42;
    blocos::Assinatura a;
    a.nome = rt_.nome;
    a.papel = rt_.profissao + QStringLiteral(" · ") + rt_.registro;
    a.cor_linha = COLOR_TEXT;
    a.espessura = 0.6;
    a.estilo_nome = RESPONSAVEL;
    a.estilo_papel = PROFISSAO;
    // Written as differences so that the name stays at 34 and the role at 27 from the page's lower
    // edge, whatever height the line is given; at 42 that is 8 and 15 below it.
    a.nome_abaixo = LINHA_ASSINATURA - 34;
    a.papel_abaixo = LINHA_ASSINATURA - 27;
    a.imagem = rt_.assinatura_path;
    // With the line at 42 the picture gets 64 - 42 - 2 = 20 points. blocos::assinatura() starts it
    // 1 above the line, at 43, so it ends at 63, just under the table.
    a.altura_imagem = y - LINHA_ASSINATURA - 2;
    blocos::assinatura(c, a0, LINHA_ASSINATURA, a1 - a0, a);
}

void BoletimPDF::_side_norma(Canvas& c) const {
    pdf::SavedState guarda(c);
    // Move first, then turn: the origin goes to the right margin and the axes rotate about it, so
    // the text runs up the page from there. Turned first, the shift would follow the rotated axes
    // and end up elsewhere.
    c.translate(PAGE_W - 6, M + FOOTER_H + 10);
    c.rotate(90);
    c.draw_text(0, 0, QStringLiteral("CONFORME ") + NORMA_RODAPE, NORMA);
}

// --- entry point ---------------------------------------------------------------

fs::path gerar_boletim(const models::Furo& furo, const models::Contrato& contrato,
                       const models::Empresa& empresa, const models::ResponsavelTecnico& rt,
                       const std::optional<fs::path>& saida) {
    // `saida` is handed on as it came, empty or not. The temporary document lives until gravar()
    // returns.
    return documento::gravar(BoletimPDF(furo, contrato, empresa, rt), saida);
}

}  // namespace taludex::boletim
