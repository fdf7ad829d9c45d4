// The technical grid of the borehole log for the depth range of one page:
// depth scale and elevations, casing and water marks, one row per field-sheet
// sample, the resistance graph, the hatched profile strip and the layer texts.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"
#include "geotech/taludex_intervalos.h"
#include "pdf/taludex_pdf_util.h"
#include "reports/taludex_boletim.h"
#include "pdf/taludex_caber.h"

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

// Depths on a page boundary belong to both pages; the clip decides what shows.
constexpr double EPS = 0.000001;

// "30/10cm" for a partial drive with its penetration, else the blow count.
QString texto_parcial(const models::AmostraCampo& a) {
    if (!a.frac_golpes) return {};
    if (a.frac_cm && *a.frac_cm != 0) return QStringLiteral("%1/%2cm").arg(*a.frac_golpes).arg(*a.frac_cm);
    return QString::number(*a.frac_golpes);
}

// A cell text centred on x in a column `largura` wide, in the font and
// colour in force, fitted by the shared cell rule so it never reaches the
// rules beside it.
void celula(Canvas& c, double x, double y, double largura, const QString& texto) {
    const pdf::TextStyle estilo{c.font(), c.font_size(), c.fill_color()};
    caber::celula(c, x - largura / 2, largura, y, texto, estilo, pdf::Align::Centre);
    c.set_font(estilo.font, estilo.size);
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
    double y(double d) const { return top - (d - d0) * scale; }
    bool contem(double d) const { return d >= d0 - EPS && d <= d1 + EPS; }
    // A sample's row is drawn half a metre below its depth; the page that
    // holds the row prints it, so a sample is printed exactly once (a row on
    // the boundary stays on the page above, where its text is whole).
    bool tem_linha(double linha) const { return linha > d0 + EPS && linha <= d1 + EPS; }
};

void BoletimPDF::_body(Canvas& c, double d0, double d1, double top, double bottom) const {
    const double altura = top - bottom;
    const double span = std::max(0.001, d1 - d0);
    const Pagina pg{d0, d1, top, bottom, altura / span};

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

    _draw_perfil(c, pg);
    _draw_grafico(c, pg);
    _draw_escala(c, pg);
    _draw_impenetravel(c, pg);
    _draw_revestimento(c, pg);
    _draw_nivel_agua(c, pg);

    for (const auto& a : furo_.amostras) {
        const double linha = safe_float(a.profundidade) + 0.5;
        if (pg.tem_linha(linha)) _draw_amostra(c, a, pg.y(linha));
    }

    _draw_classif(c, pg);
}

void BoletimPDF::_draw_escala(Canvas& c, const Pagina& pg) const {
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
        c.line(gx, y, gx + gw, y);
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
    c.set_text_style(REVESTIMENTO);
    texto_vertical(c, x + _cx(Coluna::na).second / 2 + 2, (pg.top + yb) / 2,
                   QStringLiteral("Rev. ") + metros_br(rev));
}

void BoletimPDF::_draw_nivel_agua(Canvas& c, const Pagina& pg) const {
    if (furo_.na_ausente || !furo_.na_inicial) return;
    const double na = safe_float(furo_.na_inicial);
    const auto [x, w] = _cx(Coluna::na);
    const double yw = pg.y(na);
    c.set_fill_color_rgb(0.42, 0.62, 0.85, 0.55);
    c.rect(x + 2, yw, w - 4, pg.top - yw, false, true);
    c.set_stroke_color(BRAND_OCEAN_BLUE);
    c.set_line_width(0.8);
    c.line(x + 1, yw, x + w - 1, yw);
    c.set_text_style(NIVEL_AGUA);
    texto_vertical(c, x + w / 2, yw - 9, num_br(na, 2));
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
        const std::optional<int> g[3] = {a.g1, a.g2, a.g3};
        for (int i = 0; i < 3; ++i)
            if (g[i]) escreve(seg[i], QString::number(*g[i]));
    }

    const auto soma = [&](Coluna col, std::optional<int> valor) {
        if (a.ph) {
            c.set_fill_color(COLOR_DANGER);
            escreve(col, QStringLiteral("PH"));
            c.set_fill_color(COLOR_TEXT);
        } else if (valor) {
            escreve(col, QString::number(*valor));
        } else if (const QString t = texto_parcial(a); !t.isEmpty()) {
            escreve(col, t);
        }
    };
    soma(Coluna::g12, calc::soma_12(a));
    soma(Coluna::g23, calc::soma_23(a));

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

void BoletimPDF::_draw_perfil(Canvas& c, const Pagina& pg) const {
    const double sx = _cx(Coluna::graf).first + _cx(Coluna::graf).second - _PERFIL_W;
    for (const intervalos::Intervalo& iv : intervalos::camadas(furo_)) {
        const double topo = iv.topo;
        const double base = iv.base;
        if (base < pg.d0 || topo > pg.d1) continue;
        const double a = std::max(topo, pg.d0);
        const double b = std::min(base, pg.d1);
        pdf::hatch_rect(c, sx, pg.y(b), _PERFIL_W - 1, pg.y(a) - pg.y(b), iv.padrao.cor, iv.padrao.hachura());
        if (pg.contem(topo) && topo > 0) {
            c.draw_text(sx - 1, pg.y(topo) + 1, QString::number(topo, 'f', 2), TOPO_CAMADA,
                        pdf::Align::Right);
        }
    }
}

void BoletimPDF::_draw_grafico(Canvas& c, const Pagina& pg) const {
    const double gx = _cx(Coluna::graf).first;
    const double gw = _cx(Coluna::graf).second - _PERFIL_W;
    const auto x_de = [&](double v) { return gx + std::min(v, 50.0) / 50.0 * gw; };

    c.set_stroke_color(COLOR_BORDER_SOFT);
    c.set_line_width(0.4);
    for (int v = 0; v <= 50; v += 10) c.line(x_de(v), pg.bottom, x_de(v), pg.top);

    const calc::SeriesGrafico series = calc::series_grafico(furo_);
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

void BoletimPDF::_draw_classif(Canvas& c, const Pagina& pg) const {
    const auto [x, w] = _cx(Coluna::classif);
    const double final_ = calc::profundidade_final(furo_);
    const auto camadas = intervalos::camadas(furo_, final_);
    const auto texto = [&c, x = x, w = w](const QString& t, double yt, int max_linhas) {
        c.set_text_style(CLASSIFICACAO);
        const QStringList linhas =
            caber::linhas(t, CLASSIFICACAO.font, CLASSIFICACAO.size, w - 8, max_linhas);
        for (int i = 0; i < linhas.size(); ++i) c.draw_string(x + 4, yt - 8 - 7.6 * i, linhas[i]);
    };
    for (const intervalos::Intervalo& iv : camadas) {
        const double topo = iv.topo;
        if (pg.contem(topo)) {
            const double yt = pg.y(topo);
            c.set_stroke_color(COLOR_BORDER);
            c.set_line_width(0.4);
            c.line(x, yt, x + w, yt);
            texto(iv.descricao, yt, 4);
            continue;
        }
        // A layer that comes down from the page above has its description
        // repeated at the top, in the lines it has before the next layer.
        const double base = iv.base;
        if (topo < pg.d0 && std::min(base, final_) > pg.d0 + EPS) {
            const double sala = pg.top - pg.y(std::min({base, final_, pg.d1}));
            const int cabem = sala < 8 ? 0 : 1 + int((sala - 8 - 2) / 7.6);
            texto(iv.descricao, pg.top, std::min(4, cabem));
        }
    }

    if (pg.contem(final_)) {
        const double yf = pg.y(final_);
        constexpr double CAIXA = 60;
        // The white box stops short of the column rule on its left and of the
        // body frame on its right, so the sheet's border stays unbroken.
        c.set_fill_color(COLOR_CARD);
        c.rect(x + 0.25, yf - CAIXA, w - 0.25 - 0.4, CAIXA, false, true);
        c.draw_text(x + 4, yf - 9, QStringLiteral("LIMITE DE SONDAGEM"), LIMITE);
        if (!furo_.observacao.isEmpty()) {
            // The observation keeps to the box: as many lines as it holds,
            // the last one cut with "…" when the text goes on.
            constexpr double PRIMEIRA = 18, PASSO = 6.4;
            const int cabem = 1 + int((CAIXA - PRIMEIRA - 2) / PASSO);
            const QStringList linhas = caber::linhas(QStringLiteral("Obs.: ") + furo_.observacao,
                                                     OBSERVACAO.font, OBSERVACAO.size, w - 8, cabem);
            c.set_text_style(OBSERVACAO);
            for (int i = 0; i < linhas.size(); ++i)
                c.draw_string(x + 4, yf - PRIMEIRA - PASSO * i, linhas[i]);
        }
    }
}

}  // namespace taludex::boletim
