// The technical grid of the borehole log for the depth range of one page:
// depth scale and elevations, casing and water marks, one row per field-sheet
// sample, the resistance graph, the hatched profile strip and the layer texts.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"
#include "pdf/taludex_pdf_util.h"
#include "reports/taludex_boletim.h"

namespace taludex::boletim {

using namespace taludex::config;
using pdf::Canvas;
using pdf::Font;

namespace {

// Depths on a page boundary belong to both pages; the clip decides what shows.
constexpr double EPS = 0.000001;

// Layers from the top down; equal tops keep their list order.
std::vector<const models::Camada*> camadas_ordenadas(const models::Furo& furo) {
    std::vector<const models::Camada*> v;
    v.reserve(furo.camadas.size());
    for (const auto& c : furo.camadas) v.push_back(&c);
    std::stable_sort(v.begin(), v.end(), [](const models::Camada* a, const models::Camada* b) {
        return safe_float(a->profundidade_topo) < safe_float(b->profundidade_topo);
    });
    return v;
}

// "30/10cm" for a partial drive with its penetration, else the blow count.
QString texto_parcial(const models::AmostraCampo& a) {
    if (!a.frac_golpes) return {};
    if (a.frac_cm && *a.frac_cm != 0) return QStringLiteral("%1/%2cm").arg(*a.frac_golpes).arg(*a.frac_cm);
    return QString::number(*a.frac_golpes);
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
};

void BoletimPDF::_body(Canvas& c, double d0, double d1, double top, double bottom) const {
    const double altura = top - bottom;
    const double span = std::max(0.001, d1 - d0);
    const Pagina pg{d0, d1, top, bottom, altura / span};

    // Everything up to the end of the layer texts is cut at the body's edges:
    // a mark outside the page's range never moves to another page.
    c.save_state();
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
    _draw_revestimento(c, pg);
    _draw_nivel_agua(c, pg);

    for (const auto& a : furo_.amostras) {
        const double p = safe_float(a.profundidade);
        if (pg.contem(p)) _draw_amostra(c, a, pg.y(p + 0.5));
    }

    _draw_classif(c, pg);  // restores the state saved above
}

void BoletimPDF::_draw_escala(Canvas& c, const Pagina& pg) const {
    const auto [gx, gw] = _cx(Coluna::graf);
    const auto [px, pw] = _cx(Coluna::prof);
    const auto [cx, cw] = _cx(Coluna::cota);
    const double cota_boca = safe_float(furo_.cota_boca);
    c.set_stroke_color(COLOR_BORDER_SOFT);
    c.set_line_width(0.4);
    c.set_font(Font::Helvetica, 5.6);
    c.set_fill_color(COLOR_MUTED);
    for (double d = std::floor(pg.d0); d <= std::ceil(pg.d1); d += 1) {
        if (!pg.contem(d)) continue;
        const double y = pg.y(d);
        c.line(gx, y, gx + gw, y);
        c.draw_centred_string(px + pw / 2, y - 2, QString::number(qint64(d)));
        c.draw_centred_string(cx + cw / 2, y - 2, num_br(cota_boca - d, 2));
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
    c.set_font(Font::Helvetica, 4.4);
    c.set_fill_color_rgb(0.3, 0.3, 0.3, 0.8);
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
    c.set_font(Font::Helvetica, 4.6);
    c.set_fill_color(BRAND_DEEP_BLUE);
    texto_vertical(c, x + w / 2, yw - 9, num_br(na, 2));
}

void BoletimPDF::_draw_amostra(Canvas& c, const models::AmostraCampo& a, double y) const {
    const auto centro = [&](Coluna col) {
        const auto [x, w] = _cx(col);
        return x + w / 2;
    };
    const auto normal = [&] {
        c.set_font(Font::Helvetica, 5.8);
        c.set_fill_color(COLOR_TEXT);
    };

    normal();
    c.draw_centred_string(centro(Coluna::rev), y, a.perfuracao);

    const Coluna seg[3] = {Coluna::s1, Coluna::s2, Coluna::s3};
    if (a.ph || a.pm) {
        c.set_font(Font::HelveticaBold, 5.4);
        if (a.ph)
            c.set_fill_color(COLOR_DANGER);
        else
            c.set_fill_color_rgb(0.2, 0.4, 0.8);
        for (Coluna col : seg) c.draw_centred_string(centro(col), y, a.ph ? "PH" : "PM");
        normal();
    } else {
        const std::optional<int> g[3] = {a.g1, a.g2, a.g3};
        for (int i = 0; i < 3; ++i)
            if (g[i]) c.draw_centred_string(centro(seg[i]), y, QString::number(*g[i]));
    }

    const auto soma = [&](Coluna col, std::optional<int> valor) {
        if (a.ph) {
            c.set_fill_color(COLOR_DANGER);
            c.draw_centred_string(centro(col), y, QStringLiteral("PH"));
            c.set_fill_color(COLOR_TEXT);
        } else if (valor) {
            c.draw_centred_string(centro(col), y, QString::number(*valor));
        } else if (const QString t = texto_parcial(a); !t.isEmpty()) {
            c.draw_centred_string(centro(col), y, t);
        }
    };
    soma(Coluna::g12, calc::soma_12(a));
    soma(Coluna::g23, calc::soma_23(a));

    const std::optional<int> n = calc::n_spt(a);
    const models::Camada* camada = calc::camada_em(furo_, safe_float(a.profundidade));
    const QString texto = camada ? camada->classificacao : QString();
    const bool argiloso = calc::is_argiloso(texto);
    const calc::Designacao des = calc::designacao(n, argiloso);
    if (des.nivel != 0)
        c.draw_centred_string(centro(argiloso ? Coluna::cons : Coluna::comp), y, QString::number(des.nivel));

    const QString qa = _capacidade_carga(n, calc::familia_geologica(texto));
    c.set_font(Font::HelveticaBold, 5.4);
    c.set_fill_color(qa == QStringLiteral("—") ? COLOR_MUTED : BRAND_DEEP_BLUE);
    c.draw_centred_string(centro(Coluna::qa), y, qa);
    normal();
}

void BoletimPDF::_draw_perfil(Canvas& c, const Pagina& pg) const {
    const auto camadas = camadas_ordenadas(furo_);
    const double final_ = calc::profundidade_final(furo_);
    const double sx = _cx(Coluna::graf).first + _cx(Coluna::graf).second - _PERFIL_W;
    for (size_t i = 0; i < camadas.size(); ++i) {
        const models::Camada& cam = *camadas[i];
        const double topo = safe_float(cam.profundidade_topo);
        const double base = i + 1 < camadas.size() ? safe_float(camadas[i + 1]->profundidade_topo) : final_;
        if (base < pg.d0 || topo > pg.d1) continue;
        const double a = std::max(topo, pg.d0);
        const double b = std::min(base, pg.d1);
        const QString familia = calc::familia_geologica(cam.classificacao, cam.familia);
        const config::PadraoGeologico& padrao = calc::padrao_geologico(familia);
        pdf::hatch_rect(c, sx, pg.y(b), _PERFIL_W - 1, pg.y(a) - pg.y(b), padrao.cor, padrao.hatch);
        if (pg.contem(topo) && topo > 0) {
            c.set_font(Font::Helvetica, 4.8);
            c.set_fill_color(COLOR_TEXT);
            c.draw_right_string(sx - 1, pg.y(topo) + 1, QString::number(topo, 'f', 2));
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
    const auto pontos = [&](const std::vector<std::pair<double, int>>& serie) {
        std::vector<QPointF> v;
        for (const auto& [d, valor] : serie)
            if (d >= pg.d0 - 0.5 && d <= pg.d1 + 0.5) v.emplace_back(x_de(valor), pg.y(d));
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

    if (calc::detectar_impenetravel(furo_)) {
        const double yi = pg.y(std::min(calc::profundidade_final(furo_), pg.d1));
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
    for (const models::Camada* cam : camadas_ordenadas(furo_)) {
        const double topo = safe_float(cam->profundidade_topo);
        if (!pg.contem(topo)) continue;
        const double yt = pg.y(topo);
        c.set_stroke_color(COLOR_BORDER);
        c.set_line_width(0.4);
        c.line(x, yt, x + w, yt);
        const QStringList linhas = pdf::wrap(cam->classificacao, Font::Helvetica, 6.4, w - 8);
        c.set_font(Font::Helvetica, 6.4);
        c.set_fill_color(COLOR_TEXT);
        for (int i = 0; i < std::min<qsizetype>(4, linhas.size()); ++i)
            c.draw_string(x + 4, yt - 8 - 7.6 * i, linhas[i]);
    }

    const double final_ = calc::profundidade_final(furo_);
    if (pg.contem(final_)) {
        const double yf = pg.y(final_);
        // The white box stops short of the column rule on its left and of the
        // body frame on its right, so the sheet's border stays unbroken.
        c.set_fill_color(COLOR_CARD);
        c.rect(x + 0.25, yf - 60, w - 0.25 - 0.4, 60, false, true);
        c.set_font(Font::HelveticaBold, 6.2);
        c.set_fill_color(COLOR_DANGER);
        c.draw_string(x + 4, yf - 9, QStringLiteral("LIMITE DE SONDAGEM"));
        if (!furo_.observacao.isEmpty()) {
            const QStringList linhas =
                pdf::wrap(QStringLiteral("Obs.: ") + furo_.observacao, Font::HelveticaOblique, 5.4, w - 8);
            c.set_font(Font::HelveticaOblique, 5.4);
            c.set_fill_color(COLOR_MUTED);
            for (int i = 0; i < linhas.size(); ++i) c.draw_string(x + 4, yf - 18 - 6.4 * i, linhas[i]);
        }
    }

    c.restore_state();  // the clip of _body
}

}  // namespace taludex::boletim
