// The technical grid of the borehole log for the depth range of one page:
// depth scale and elevations, casing and water marks, one row per field-sheet
// sample, the resistance graph, the hatched profile strip and the layer texts.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"
#include "geotech/taludex_intervalos.h"
#include "pdf/taludex_pdf_util.h"
#include "reports/taludex_boletim.h"
#include "pdf/taludex_caber.h"
#include "reports/taludex_nivel_agua.h"

namespace taludex::boletim {

using namespace taludex::config;
using pdf::Canvas;
using pdf::Font;

namespace {

// The text styles of the body.
const pdf::TextStyle ESCALA = pdf::text_style(Font::Helvetica, 5.6, COLOR_MUTED);
const pdf::TextStyle REVESTIMENTO{Font::Helvetica, 4.4, pdf::Color{0.3, 0.3, 0.3, 0.8}};
const pdf::TextStyle NIVEL_AGUA = pdf::text_style(Font::Helvetica, 4.6, BRAND_DEEP_BLUE);
const pdf::TextStyle AMOSTRA = pdf::text_style(Font::Helvetica, 5.8, COLOR_TEXT);
const pdf::TextStyle MARCA_PH = pdf::text_style(Font::HelveticaBold, 5.4, COLOR_DANGER);
const pdf::TextStyle MARCA_PM{Font::HelveticaBold, 5.4, pdf::Color{0.2, 0.4, 0.8}};
const pdf::TextStyle CAPACIDADE = pdf::text_style(Font::HelveticaBold, 5.4, BRAND_DEEP_BLUE);
const pdf::TextStyle SEM_CAPACIDADE = pdf::text_style(Font::HelveticaBold, 5.4, COLOR_MUTED);
const pdf::TextStyle TOPO_CAMADA = pdf::text_style(Font::Helvetica, 4.8, COLOR_TEXT);
const pdf::TextStyle CLASSIFICACAO = pdf::text_style(Font::Helvetica, 6.4, COLOR_TEXT);
const pdf::TextStyle LIMITE = pdf::text_style(Font::HelveticaBold, 6.2, COLOR_DANGER);
const pdf::TextStyle OBSERVACAO = pdf::text_style(Font::HelveticaOblique, 5.4, COLOR_MUTED);
const pdf::TextStyle NOTA_DELGADAS = pdf::text_style(Font::HelveticaOblique, 6.4, COLOR_MUTED);

// In the N.A. column: the baseline of the labels reading upwards, and the
// middle of the water-level triangles, from the column's left.
constexpr double X_ROTULOS_NA = 4.6;
constexpr double X_MARCAS_NA = 9.6;
const pdf::TextStyle RECUSA = pdf::text_style(Font::HelveticaBold, 5.0, COLOR_DANGER);
const pdf::TextStyle PENETRACAO = pdf::text_style(Font::Helvetica, 4.4, COLOR_TEXT);

// Depths on a page boundary belong to both pages; the clip decides what shows.
constexpr double EPS = 0.000001;

// A cell text centred on x in a column `largura` wide, in the font and
// colour in force, fitted by the shared cell rule so it never reaches the
// rules beside it.
void celula(Canvas& c, double x, double y, double largura, const QString& texto) {
    const pdf::TextStyle estilo{c.font(), c.font_size(), c.fill_color()};
    caber::celula(c, x - largura / 2, largura, y, texto, estilo, pdf::Align::Centre);
    c.set_font(estilo.font, estilo.size);
}

// How far a label's ink reaches above and below its baseline, as shares of
// its size: digits and capitals above, a comma's tail below.
constexpr double TINTA_ACIMA = 0.75, TINTA_ABAIXO = 0.22;

// The box a one-line text takes with its left end at x on the baseline y.
QRectF caixa_texto(double x, double y, const QString& texto, const pdf::TextStyle& e) {
    return {x, y - TINTA_ABAIXO * e.size, Canvas::string_width(texto, e),
            (TINTA_ACIMA + TINTA_ABAIXO) * e.size};
}

// A grid line, horizontal or vertical, broken where it would cross a label
// (with a little room each side), so that no line is drawn over a text.
void linha_de_grade(Canvas& c, double x1, double y1, double x2, double y2,
                    const std::vector<QRectF>& rotulos) {
    constexpr double FOLGA = 0.5;
    const bool horizontal = std::abs(y2 - y1) <= std::abs(x2 - x1);
    const double inicio = horizontal ? std::min(x1, x2) : std::min(y1, y2);
    const double fim = horizontal ? std::max(x1, x2) : std::max(y1, y2);
    const double altura = horizontal ? y1 : x1;
    std::vector<std::pair<double, double>> cobertos;
    for (const QRectF& r : rotulos) {
        const double de = horizontal ? r.top() : r.left(), ate = horizontal ? r.bottom() : r.right();
        if (altura < de - FOLGA || altura > ate + FOLGA) continue;
        cobertos.emplace_back((horizontal ? r.left() : r.top()) - FOLGA,
                              (horizontal ? r.right() : r.bottom()) + FOLGA);
    }
    std::sort(cobertos.begin(), cobertos.end());
    double desde = inicio;
    const auto trecho = [&](double a, double b) {
        if (b - a <= 1e-9) return;
        if (horizontal)
            c.line(a, y1, b, y1);
        else
            c.line(x1, a, x1, b);
    };
    for (const auto& [a, b] : cobertos) {
        if (b <= desde) continue;
        if (a >= fim) break;
        trecho(desde, a);
        desde = b;
    }
    trecho(desde, fim);
}

// Text drawn reading upwards, centred on (x, y).
void texto_vertical(Canvas& c, double x, double y, const QString& texto) {
    c.save_state();
    c.translate(x, y);
    c.rotate(90);
    c.draw_centred_string(0, 0, texto);
    c.restore_state();
}

}  // namespace

// The depth range of one page and its depth-to-y mapping.
struct BoletimPDF::Pagina {
    double d0, d1, top, bottom, scale;
    // The page covering d0..d1 over the body from `top` down to `bottom`.
    static Pagina de(double d0, double d1, double top, double bottom) {
        return {d0, d1, top, bottom, (top - bottom) / std::max(0.001, d1 - d0)};
    }
    double y(double d) const { return top - (d - d0) * scale; }
    bool contem(double d) const { return d >= d0 - EPS && d <= d1 + EPS; }
    // A sample's row is drawn half a metre below its depth; the page that
    // holds the row prints it, so a sample is printed exactly once (a row on
    // the boundary stays on the page above, where its text is whole).
    bool tem_linha(double linha) const { return linha > d0 + EPS && linha <= d1 + EPS; }
};

void BoletimPDF::_body(Canvas& c, double d0, double d1, double top, double bottom) const {
    const double altura = top - bottom;
    const Pagina pg = Pagina::de(d0, d1, top, bottom);

    // Everything up to the end of the layer texts is cut at the body's edges:
    // a mark outside the page's range never moves to another page.
    const pdf::SavedState recorte(c);
    c.clip_rect(M, bottom, CW, altura);

    c.set_stroke_color(COLOR_TEXT);
    c.set_line_width(0.8);
    c.rect(M, bottom, CW, altura);

    c.set_stroke_color(COLOR_BORDER);
    c.set_line_width(0.5);
    for (const auto& [x, w] : cols_) c.line(x, bottom, x, top);

    std::vector<QRectF> rotulos = _draw_perfil(c, pg);
    _draw_grafico(c, pg, rotulos);
    _draw_escala(c, pg, rotulos);
    _draw_impenetravel(c, pg);
    _draw_revestimento(c, pg);
    _draw_nivel_agua(c, pg);
    _draw_rotulos_na(c, pg);

    for (const auto& a : furo_.amostras) {
        const double linha = safe_float(a.profundidade) + 0.5;
        if (pg.tem_linha(linha)) _draw_amostra(c, a, pg.y(linha));
    }

    _draw_classif(c, pg);
}

void BoletimPDF::_draw_escala(Canvas& c, const Pagina& pg, const std::vector<QRectF>& rotulos) const {
    const auto [gx, gw] = _cx(Coluna::graf);
    const auto [px, pw] = _cx(Coluna::prof);
    const auto [cx, cw] = _cx(Coluna::cota);
    const double cota_boca = safe_float(furo_.cota_boca);
    c.set_stroke_color(COLOR_BORDER_SOFT);
    c.set_line_width(0.4);
    c.set_text_style(ESCALA);
    for (double d = std::floor(pg.d0); d <= std::ceil(pg.d1); d += 1) {
        if (!pg.contem(d)) continue;
        const double y = pg.y(d);
        linha_de_grade(c, gx, y, gx + gw, y, rotulos);
        // The labels of the page's first and last metre sit inside the body,
        // below and above their lines, where the clip leaves them whole.
        const double yl = std::abs(d - pg.d0) < EPS ? y - 5.8 : std::abs(d - pg.d1) < EPS ? y + 1.6 : y - 2;
        celula(c, px + pw / 2, yl, pw, QString::number(qint64(d)));
        celula(c, cx + cw / 2, yl, cw, num_br(cota_boca - d, 2));
    }
}

void BoletimPDF::_draw_revestimento(Canvas& c, const Pagina& pg) const {
    const double rev = safe_float(furo_.revestimento);
    if (rev <= 0) return;
    const double x = _cx(Coluna::na).first;
    const double w = _cx(Coluna::na).second + _cx(Coluna::rev).second;
    const double yb = pg.y(std::min(rev, pg.d1));
    c.set_fill_color_rgb(0.6, 0.6, 0.6, 0.22);
    c.rect(x, yb, w, pg.top - yb, false, true);
    c.set_stroke_color_rgb(0.35, 0.35, 0.35, 0.7);
    c.set_line_width(1.2);
    c.set_dash(3, 2);
    c.line(x, yb, x + w, yb);
    c.clear_dash();
}

void BoletimPDF::_draw_nivel_agua(Canvas& c, const Pagina& pg) const {
    const auto [x, w] = _cx(Coluna::na);
    // The ground is saturated under the stabilised level (or the only one
    // read): a light shade from there down; the dry zone above stays clear.
    if (const auto saturado = nivel_agua::nivel_saturado(furo_); saturado && *saturado <= pg.d1 + EPS) {
        const double ys = std::min(pg.top, pg.y(std::max(*saturado, pg.d0)));
        c.set_fill_color_rgb(0.42, 0.62, 0.85, 0.22);
        c.rect(x + 2, pg.bottom, w - 4, ys - pg.bottom, false, true);
    }
    // Each reading: the open triangle standing on its line, in the right
    // part of the column; the labels read upwards in the left part.
    for (const auto& l : nivel_agua::leituras(furo_)) {
        if (!pg.contem(l.profundidade)) continue;
        const double yw = pg.y(l.profundidade);
        c.set_stroke_color(BRAND_OCEAN_BLUE);
        c.set_line_width(0.6);
        c.line(x + X_MARCAS_NA - 2.5, yw, x + w - 0.5, yw);
        c.set_fill_color(BRAND_OCEAN_BLUE);
        c.set_font(Font::Helvetica, 5.4);
        c.draw_text(x + X_MARCAS_NA + 0.6, yw - 0.3, QStringLiteral("▽"), pdf::Align::Centre);
    }
}

void BoletimPDF::_draw_rotulos_na(Canvas& c, const Pagina& pg) const {
    // The labels of the water readings and of the casing read upwards in the
    // N.A. column, each by its mark, none over another.
    struct Marca {
        QString texto;
        pdf::TextStyle estilo;
        double topo;              // wanted upper end
        std::optional<double> y;  // the reading's line, joined by a leader when the label moves
    };
    std::vector<Marca> marcas;
    const auto largura = [](const QString& t, const pdf::TextStyle& e) { return Canvas::string_width(t, e); };
    if (furo_.na_ausente) {
        marcas.push_back({nivel_agua::NAO_ENCONTRADO, NIVEL_AGUA, pg.top - 3, std::nullopt});
    } else {
        // Centred on its line, beside the triangle.
        for (const auto& l : nivel_agua::leituras(furo_))
            if (pg.contem(l.profundidade)) {
                const double yw = pg.y(l.profundidade);
                marcas.push_back({l.rotulo(), NIVEL_AGUA, yw + largura(l.rotulo(), NIVEL_AGUA) / 2, yw});
            }
    }
    const double rev = safe_float(furo_.revestimento);
    // On the page where the casing ends; a casing typed deeper than the
    // sheet reaches is named on the last page.
    const bool ultima = pg.contem(calc::profundidade_final(furo_));
    if (rev > 0 && (pg.contem(rev) || (rev > pg.d1 && ultima))) {
        // Just above the casing's lower end, inside its band.
        const QString t = QStringLiteral("Rev. ") + metros_br(rev);
        marcas.push_back(
            {t, REVESTIMENTO, pg.y(std::min(rev, pg.d1)) + 2 + largura(t, REVESTIMENTO), std::nullopt});
    }
    if (marcas.empty()) return;
    // Stacked in the order of their marks down the column.
    const auto meio = [&](const Marca& m) { return m.y ? *m.y : m.topo - largura(m.texto, m.estilo) / 2; };
    std::stable_sort(marcas.begin(), marcas.end(),
                     [&](const Marca& a, const Marca& b) { return meio(a) > meio(b); });

    // A point of the column is a "line" here: each label asks for its length.
    std::vector<caber::Rotulo> rotulos;
    for (const Marca& m : marcas)
        rotulos.push_back({std::min(m.topo, pg.top - 1), 1e9, int(std::ceil(largura(m.texto, m.estilo)))});
    caber::ColunaRotulos coluna;
    coluna.topo = pg.top - 1;
    coluna.base = pg.bottom + 1;
    coluna.passo = 1;
    coluna.folga = 3;
    coluna.max_linhas = 100000;
    const auto lugares = caber::colocar(rotulos, coluna);
    const double x = _cx(Coluna::na).first;
    for (size_t i = 0; i < marcas.size(); ++i) {
        const caber::Lugar& l = lugares[i];
        if (l.linhas <= 0) continue;
        const QString t = l.cortado ? caber::elidir(marcas[i].texto, marcas[i].estilo.font,
                                                    marcas[i].estilo.size, double(l.linhas), true)
                                    : marcas[i].texto;
        const double comprimento = largura(t, marcas[i].estilo);
        c.set_text_style(marcas[i].estilo);
        texto_vertical(c, x + X_ROTULOS_NA, l.y - comprimento / 2, t);
        // A label pushed off its reading: a thin leader from the line to
        // the label's nearer end, between the labels and the triangles.
        if (marcas[i].y && (*marcas[i].y > l.y || *marcas[i].y < l.y - comprimento)) {
            const double fim = *marcas[i].y > l.y ? l.y : l.y - comprimento;
            c.set_stroke_color(BRAND_OCEAN_BLUE, 0.7);
            c.set_line_width(0.3);
            c.polyline({{x + X_MARCAS_NA - 2.5, *marcas[i].y},
                        {x + X_MARCAS_NA - 3.2, *marcas[i].y},
                        {x + X_MARCAS_NA - 3.2, fim},
                        {x + X_ROTULOS_NA + 1.2, fim}});
        }
    }
}

void BoletimPDF::_draw_amostra(Canvas& c, const models::AmostraCampo& a, double y) const {
    const auto centro = [&](Coluna col) {
        const auto [x, w] = _cx(col);
        return x + w / 2;
    };
    const auto normal = [&] { c.set_text_style(AMOSTRA); };

    // Every cell text is fitted to its column.
    const auto escreve = [&](Coluna col, const QString& t) { celula(c, centro(col), y, _cx(col).second, t); };

    normal();
    escreve(Coluna::rev, a.perfuracao);

    const Coluna seg[3] = {Coluna::s1, Coluna::s2, Coluna::s3};
    if (a.ph || a.pm) {
        c.set_text_style(a.ph ? MARCA_PH : MARCA_PM);
        for (Coluna col : seg) escreve(col, a.ph ? QStringLiteral("PH") : QStringLiteral("PM"));
        normal();
    } else {
        for (int i = 0; i < 3; ++i) {
            const QString t = calc::texto_segmento(a, i);
            const qsizetype barra = t.indexOf(QLatin1Char('/'));
            if (barra < 0) {
                if (!t.isEmpty()) escreve(seg[i], t);
                continue;
            }
            // A segment short of 15 cm: its blows on the row, the centimetres
            // under them, since "30/10" would not fit the narrow column.
            escreve(seg[i], t.left(barra));
            c.set_text_style(PENETRACAO);
            celula(c, centro(seg[i]), y - 5.2, _cx(seg[i]).second, t.mid(barra));
            normal();
        }
    }

    const auto soma = [&](Coluna col, const QString& texto) {
        if (a.ph) {
            c.set_fill_color(COLOR_DANGER);
            escreve(col, QStringLiteral("PH"));
            c.set_fill_color(COLOR_TEXT);
        } else if (!texto.isEmpty()) {
            escreve(col, texto);
        }
    };
    soma(Coluna::g12, calc::texto_soma(a, 0));
    // The N-SPT column: a refusal shows what was driven, never a lower count.
    soma(Coluna::g23, calc::recusa(a) ? calc::texto_n_spt(a) : calc::texto_soma(a, 1));

    const std::optional<int> n = calc::n_spt(a);
    const models::Camada* camada = calc::camada_em(furo_, safe_float(a.profundidade));
    const bool argiloso = calc::is_argiloso(camada);
    const calc::Designacao des = calc::designacao(n, argiloso);
    if (des.nivel != 0) escreve(argiloso ? Coluna::cons : Coluna::comp, QString::number(des.nivel));

    const QString qa =
        _capacidade_carga(n, camada ? calc::familia_camada(*camada) : QStringLiteral("generico"));
    c.set_text_style(qa == QStringLiteral("—") ? SEM_CAPACIDADE : CAPACIDADE);
    escreve(Coluna::qa, qa);
    normal();
}

std::vector<QRectF> BoletimPDF::_draw_perfil(Canvas& c, const Pagina& pg) const {
    const double sx = _cx(Coluna::graf).first + _cx(Coluna::graf).second - _PERFIL_W;
    // Samples below a given limit are drawn, and so are their layers.
    const double final_ = calc::profundidade_desenhada(furo_);
    std::vector<double> topos;
    for (const intervalos::Intervalo& iv : intervalos::camadas(furo_, final_)) {
        const double topo = iv.topo;
        const double base = iv.base;
        if (base < pg.d0 || topo > pg.d1) continue;
        const double a = std::max(topo, pg.d0);
        const double b = std::min(base, pg.d1);
        pdf::hatch_rect(c, sx, pg.y(b), _PERFIL_W - 1, pg.y(a) - pg.y(b), iv.padrao.cor, iv.padrao.hachura());
        if (pg.contem(topo) && topo > 0) topos.push_back(topo);
    }

    // The tops' depths against the strip, each just above its top as its
    // neighbours allow; one moved away is set in and joined by a leader.
    constexpr double ACIMA = 4.6, PASSO = 4.8;
    std::vector<caber::Rotulo> rotulos;
    for (std::size_t i = 0; i < topos.size(); ++i) {
        const double proxima = i + 1 < topos.size() ? topos[i + 1] : std::min(final_, pg.d1);
        rotulos.push_back({pg.y(topos[i]) + ACIMA, pg.y(topos[i]) - pg.y(proxima) + ACIMA, 1});
    }
    caber::ColunaRotulos coluna;
    coluna.topo = pg.top - 0.5;
    coluna.base = pg.bottom + 0.5;
    coluna.passo = PASSO;
    coluna.folga = 0.4;
    coluna.max_linhas = 1;
    coluna.max_desvio = 12;
    const std::vector<caber::Lugar> lugares = caber::colocar(rotulos, coluna);
    std::vector<QRectF> caixas;
    for (std::size_t i = 0; i < topos.size(); ++i) {
        const caber::Lugar& l = lugares[i];
        if (l.linhas <= 0) continue;
        const double base = l.y - ACIMA + 1;
        // Thin layers merged into one label give the span of their tops.
        QString t = num_br(topos[i], 2);
        if (l.nota) t += QStringLiteral("–") + num_br(topos[size_t(l.na_nota.back())], 2);
        const double direita = l.guia ? sx - 3.6 : sx - 1;
        if (l.guia) {
            c.set_stroke_color(COLOR_MUTED);
            c.set_line_width(0.3);
            c.line(sx - 0.3, pg.y(topos[i]), sx - 3.2, base + 1.6);
        }
        c.draw_text(direita, base, t, TOPO_CAMADA, pdf::Align::Right);
        caixas.push_back(caixa_texto(direita - Canvas::string_width(t, TOPO_CAMADA), base, t, TOPO_CAMADA));
    }
    return caixas;
}

void BoletimPDF::_draw_grafico(Canvas& c, const Pagina& pg, std::vector<QRectF>& rotulos) const {
    const double gx = _cx(Coluna::graf).first;
    const double gw = _cx(Coluna::graf).second - _PERFIL_W;
    const auto x_de = [&](double v) { return gx + std::min(v, 50.0) / 50.0 * gw; };

    const calc::SeriesGrafico series = calc::series_grafico(furo_);
    // A refusal's point sits at the right end; its label says what was driven.
    std::vector<std::pair<QPointF, QString>> recusas;
    for (const calc::RotuloRecusa& r : series.recusas)
        if (pg.contem(r.profundidade)) {
            const QPointF fim(x_de(50) - 3, pg.y(r.profundidade) - 2);
            recusas.emplace_back(fim, r.texto);
            rotulos.push_back(
                caixa_texto(fim.x() - Canvas::string_width(r.texto, RECUSA), fim.y(), r.texto, RECUSA));
        }

    c.set_stroke_color(COLOR_BORDER_SOFT);
    c.set_line_width(0.4);
    for (int v = 0; v <= 50; v += 10) linha_de_grade(c, x_de(v), pg.bottom, x_de(v), pg.top, rotulos);

    // The points near the page and one more on each side, so that each curve
    // runs on from the page above and into the page below, cut by the clip.
    const auto pontos = [&](std::vector<std::pair<double, int>> serie) {
        std::stable_sort(serie.begin(), serie.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<QPointF> v;
        const auto n = serie.size();
        std::size_t lo = 0;
        while (lo < n && serie[lo].first < pg.d0 - 0.5) ++lo;
        std::size_t hi = lo;
        while (hi < n && serie[hi].first <= pg.d1 + 0.5) ++hi;
        const std::size_t de = lo > 0 ? lo - 1 : 0;
        const std::size_t ate = hi < n ? hi + 1 : n;
        for (std::size_t i = de; i < ate; ++i) v.emplace_back(x_de(serie[i].second), pg.y(serie[i].first));
        return v;
    };
    const std::vector<QPointF> p12 = pontos(series.c12);
    const std::vector<QPointF> p23 = pontos(series.c23);

    if (p23.size() >= 2) {
        c.set_stroke_color(SPT_CURVE_23);
        c.set_line_width(1.0);
        c.set_dash(2, 2);
        c.polyline(p23);
        c.clear_dash();
    }
    if (p12.size() >= 2) {
        c.set_stroke_color(SPT_CURVE_12);
        c.set_line_width(1.4);
        c.polyline(p12);
    }
    c.set_fill_color(SPT_CURVE_12);
    for (const QPointF& p : p12) c.circle(p.x(), p.y(), 1.5, false, true);
    c.set_fill_color(SPT_CURVE_23);
    for (const QPointF& p : p23) c.circle(p.x(), p.y(), 1.2, false, true);

    for (const auto& [fim, texto] : recusas) c.draw_text(fim.x(), fim.y(), texto, RECUSA, pdf::Align::Right);
}

void BoletimPDF::_draw_impenetravel(Canvas& c, const Pagina& pg) const {
    // Only the page that holds the final depth says where the borehole
    // stopped; a page above it ends on its own edge, not at an obstacle.
    const double final_ = calc::profundidade_final(furo_);
    const bool nesta = (final_ > pg.d0 + EPS || pg.d0 <= 0) && final_ <= pg.d1 + EPS;
    if (nesta && calc::detectar_impenetravel(furo_)) {
        const double gx = _cx(Coluna::graf).first;
        const double gw = _cx(Coluna::graf).second - _PERFIL_W;
        const double yi = pg.y(final_);
        c.set_stroke_color(COLOR_DANGER);
        c.set_line_width(1.5);
        c.set_dash(4, 2);
        c.line(gx, yi, gx + gw, yi);
        c.clear_dash();
        c.set_fill_color_rgb(0.84, 0.25, 0.27, 0.08);
        c.rect(gx, pg.bottom, gw, yi - pg.bottom, false, true);
    }
}

// The layer texts of a page and where each goes.
struct BoletimPDF::Classificacao {
    // The layers with a text on the page: those whose top lies on it, and
    // the one that comes down from the page above, repeated at the top.
    struct Texto {
        double topo;         // y of the top (the page's top for a layer from above)
        double base;         // y where the layer ends on this page
        bool regua;          // its top lies on this page: a rule marks it
        QStringList linhas;  // all of its wrapped lines
        std::size_t camada;  // in `camadas`
    };
    std::vector<intervalos::Intervalo> camadas;
    std::vector<Texto> textos;
    std::vector<caber::Lugar> lugares;
};

namespace {
constexpr double CAIXA_FIM = 60;
constexpr double ACIMA_CLASSIF = 1.6, PASSO_CLASSIF = 7.6, BASE_1_CLASSIF = 6.4;
constexpr double PRIMEIRA_OBS = 18, PASSO_OBS = 6.4;

// The observation's lines in the end box `largura` wide whose top is `livre`
// above the body's foot: the box holds CAIXA_FIM, and an observation longer
// than that takes the room down to the foot before its last line is cut
// with "…".
QStringList linhas_obs(const QString& observacao, double largura, double livre) {
    if (observacao.isEmpty()) return {};
    const int cabem = 1 + int((std::max(CAIXA_FIM, livre) - PRIMEIRA_OBS - 2) / PASSO_OBS);
    return caber::linhas(QStringLiteral("Obs.: ") + observacao, OBSERVACAO.font, OBSERVACAO.size, largura - 8,
                         cabem);
}

// The end box's height for those lines.
double altura_fim(const QStringList& obs) {
    return obs.isEmpty() ? CAIXA_FIM
                         : std::max(CAIXA_FIM, PRIMEIRA_OBS + PASSO_OBS * double(obs.size() - 1) + 4);
}
}  // namespace

BoletimPDF::Classificacao BoletimPDF::_colocar_classif(const Pagina& pg) const {
    const double w = _cx(Coluna::classif).second;
    const double final_ = calc::profundidade_final(furo_);
    // Samples below a given limit are drawn, and so are their layers.
    const double fundo = calc::profundidade_desenhada(furo_);
    Classificacao r;
    r.camadas = intervalos::camadas(furo_, fundo);
    for (std::size_t i = 0; i < r.camadas.size(); ++i) {
        const intervalos::Intervalo& iv = r.camadas[i];
        const double topo = iv.topo;
        const double base = std::min({iv.base, fundo, pg.d1});
        const bool aqui = pg.contem(topo);
        if (!aqui && !(topo < pg.d0 && base > pg.d0 + EPS)) continue;
        r.textos.push_back(
            {aqui ? pg.y(topo) : pg.top, pg.y(std::max(base, aqui ? topo : pg.d0)), aqui,
             caber::quebrar_partindo(iv.descricao, CLASSIFICACAO.font, CLASSIFICACAO.size, w - 8), i});
    }

    // Each text as near its layer's top as its neighbours allow; the end box
    // takes its place first.
    std::vector<caber::Rotulo> rotulos;
    for (const auto& t : r.textos)
        rotulos.push_back({t.topo - ACIMA_CLASSIF, t.topo - t.base, int(t.linhas.size())});
    caber::ColunaRotulos coluna;
    coluna.topo = pg.top - ACIMA_CLASSIF;
    coluna.base = pg.bottom + 1;
    coluna.passo = PASSO_CLASSIF;
    coluna.folga = 1;
    coluna.max_linhas = 4;
    coluna.max_desvio = 60;
    if (pg.contem(final_)) {
        const double yf = pg.y(final_);
        const double h = altura_fim(linhas_obs(furo_.observacao, w, yf - pg.bottom));
        coluna.reservados.push_back({yf, yf - h});
    }
    r.lugares = caber::colocar(rotulos, coluna);
    return r;
}

std::vector<BoletimPDF::CamadaDelgada> BoletimPDF::camadas_delgadas() const {
    const PlanoPaginas plano = plano_paginas(calc::profundidade_desenhada(furo_));
    std::vector<CamadaDelgada> v;
    std::vector<bool> listada;
    for (int k = 0; k < plano.paginas; ++k) {
        const double d0 = double(k) * plano.metros_por_pagina;
        const Pagina pg = Pagina::de(d0, d0 + plano.metros_por_pagina, BODY_TOP, BODY_BOTTOM);
        const Classificacao cl = _colocar_classif(pg);
        listada.resize(cl.camadas.size(), false);
        for (int i : caber::nas_notas(cl.lugares)) {
            const std::size_t camada = cl.textos[std::size_t(i)].camada;
            if (listada[camada]) continue;
            listada[camada] = true;
            const intervalos::Intervalo& iv = cl.camadas[camada];
            v.push_back({iv.topo, std::max(iv.base, iv.topo), iv.descricao});
        }
    }
    std::stable_sort(v.begin(), v.end(),
                     [](const CamadaDelgada& a, const CamadaDelgada& b) { return a.topo < b.topo; });
    return v;
}

void BoletimPDF::_draw_classif(Canvas& c, const Pagina& pg) const {
    const auto [x, w] = _cx(Coluna::classif);
    const double final_ = calc::profundidade_final(furo_);
    constexpr double CAIXA = CAIXA_FIM, PASSO = PASSO_CLASSIF, BASE_1 = BASE_1_CLASSIF;
    const Classificacao cl = _colocar_classif(pg);
    const auto& textos = cl.textos;
    const auto& lugares = cl.lugares;

    // Rules first, full width where no text stands on them; a text moved
    // away from its top is joined to it by a thin leader in the margin.
    for (std::size_t i = 0; i < textos.size(); ++i) {
        if (!textos[i].regua) continue;
        const double yt = textos[i].topo;
        c.set_stroke_color(COLOR_BORDER);
        c.set_line_width(0.4);
        // A layer in a note, or under a text, keeps a tick of its top only.
        c.line(x, yt, caber::regua_inteira(lugares, i, yt, PASSO) ? x + w : x + 3, yt);
        if (lugares[i].guia && lugares[i].linhas > 0) {
            c.set_stroke_color(COLOR_MUTED);
            c.set_line_width(0.3);
            c.line(x + 0.5, yt, x + 3, lugares[i].y - BASE_1 + 2);
        }
    }
    for (std::size_t i = 0; i < textos.size(); ++i) {
        const caber::Lugar& l = lugares[i];
        if (l.linhas <= 0) continue;
        if (l.nota) {
            c.draw_text(x + 4, l.y - BASE_1, caber::NOTA_DELGADAS, NOTA_DELGADAS);
            continue;
        }
        QStringList linhas = textos[i].linhas.mid(0, l.linhas);
        if (l.cortado)
            linhas.back() = caber::elidir(linhas.back(), CLASSIFICACAO.font, CLASSIFICACAO.size, w - 8, true);
        c.set_text_style(CLASSIFICACAO);
        for (int k = 0; k < linhas.size(); ++k) c.draw_string(x + 4, l.y - BASE_1 - PASSO * k, linhas[k]);
    }

    if (pg.contem(final_)) {
        const double yf = pg.y(final_);
        // The observation keeps to the box, which grows down to the body's
        // foot for a long one: as many lines as that holds, the last one cut
        // with "…" when the text goes on.
        const QStringList linhas = linhas_obs(furo_.observacao, w, yf - pg.bottom);
        const double altura = std::min(altura_fim(linhas), std::max(CAIXA, yf - pg.bottom));
        // The white box stops short of the column rule on its left and of the
        // body frame on its right, so the sheet's border stays unbroken.
        c.set_fill_color(COLOR_CARD);
        c.rect(x + 0.25, yf - altura, w - 0.25 - 0.4, altura, false, true);
        c.draw_text(x + 4, yf - 9, QStringLiteral("LIMITE DE SONDAGEM"), LIMITE);
        c.set_text_style(OBSERVACAO);
        for (int i = 0; i < linhas.size(); ++i)
            c.draw_string(x + 4, yf - PRIMEIRA_OBS - PASSO_OBS * i, linhas[i]);
    }
}

}  // namespace taludex::boletim
