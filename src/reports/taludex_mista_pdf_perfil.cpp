// The graphic profile page of the technical mixed-borehole log: soil and rock
// on one depth scale, with the ruler, the geology column, both blow curves,
// the rotary-start line, recovery and RQD bars and the descriptions.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"
#include "geotech/taludex_intervalos.h"
#include "pdf/taludex_caber.h"
#include "reports/taludex_mista_pdf_partes.h"

namespace taludex::mista {

using pdf::Canvas;
using pdf::Font;

namespace {

// Columns of the profile: left edges.
constexpr double X_REGUA = M;    // 30 wide
constexpr double X_GEO = 56;     // 38
constexpr double X_GOLPES = 94;  // 150
constexpr double X_RECUP = 244;  // 104
constexpr double X_DESC = 348;   // to the right margin
// Runs to the right margin: 26 + 543.2756 - 348 = 221.2756 pt.
constexpr double W_DESC = M + CW - X_DESC;
// The plot sits 3 pt inside its column on both sides, so 0 blows falls on x = 97 and 50 blows on x
// = 241, 2.88 pt for each blow.
constexpr double X_GRAF = 97;
constexpr double W_GRAF = 144;

constexpr double DESC_TAM = 5.0;
constexpr double DESC_PASSO = 5.4;
constexpr int DESC_MAX_LINHAS = 3;

// Shared by the recovery bars and their legend swatch, so that the two keep one colour.
void cor_recuperacao(Canvas& c) {
    c.set_fill_color_rgb(0.04, 0.68, 0.6, 0.85);
}

struct Bloco {
    double prof;
    QStringList linhas;  // already wrapped, all of them
    QString texto;       // the whole description, for the list of thin layers
};

}  // namespace

double profundidade_perfil(const FuroMisto& fm, const models::Furo* spt) {
    double fim_rot = fm.prof_inicio_rot;
    if (!fm.manobras.empty()) {
        fim_rot = fm.manobras.front().prof_fim;
        for (const auto& m : fm.manobras) fim_rot = std::max(fim_rot, m.prof_fim);
    }
    double p = std::max({fim_rot, fm.prof_inicio_rot, 1.0});
    if (spt) {
        const double d = calc::profundidade_final(*spt);
        // A NaN or infinite depth is left out, since it would spoil the scale for the whole page.
        if (std::isfinite(d)) p = std::max(p, d);
    }
    return p;
}

// Needs a positive depth, because the scale divides by it. At 30 m a metre takes 21.8 pt and the
// step stays 2. At 200 m it takes 3.27 pt, so a step of 2 gives 6.5 pt, under the 8 pt minimum,
// and 5 gives 16.3 pt and is kept.
double passo_regua(double profundidade) {
    double passo = profundidade <= 24 ? 1 : 2;
    // Marks closer than a label's height would print over each other.
    const double escala = PERFIL_H / profundidade;
    // The test comes before the assignment, so the current step is kept as soon as it is wide
    // enough. The list must stay in increasing order.
    for (double p : {5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0}) {
        if (passo * escala >= 8) break;
        passo = p;
    }
    return passo;
}

std::vector<double> afastar_blocos(const std::vector<double>& desejado, const std::vector<double>& alturas,
                                   double topo, double base) {
    return caber::afastar(desejado, alturas, topo, base);
}

namespace {

// What every step of the profile page draws from: the records, the depth
// scale and the SPT layers down to the rotary start.
struct Perfil {
    const FuroMisto& fm;
    const models::Furo* spt;
    const Cores& cores;
    double final_;      // deepest depth shown
    double inicio_rot;  // rotary start
    double escala;      // points per metre
    std::vector<intervalos::Intervalo> camadas;

    double y(double d) const { return PERFIL_TOPO - d * escala; }
};

void _cabecalho(Canvas& c, const Perfil& p) {
    const Cores& cores = p.cores;
    // Under the page's compact header.
    const double topo = PH - M - CABECALHO_CONT;
    caber::escrever(c, M, topo - 14, CW,
                    QStringLiteral("PERFIL GRÁFICO DA SONDAGEM — ") + uma_linha(p.fm.nome),
                    cores.em_primaria(Font::HelveticaBold, 13), pdf::Align::Left, 8);
    c.draw_text(
        M, topo - 28,
        QStringLiteral("Solo (SPT) e rocha (rotativa) na mesma escala de profundidade · golpes, coluna "
                       "geológica, recuperação e RQD."),
        cores.em_apagada(Font::Helvetica, 8));
    const double y_tit = topo - 44;
    const auto cabeca = cores.em_primaria(Font::HelveticaBold, 6.6);
    c.draw_text(X_REGUA + 15, y_tit, QStringLiteral("Prof.(m)"), cabeca, pdf::Align::Centre);
    c.draw_text(X_GEO + 19, y_tit, QStringLiteral("Geologia"), cabeca, pdf::Align::Centre);
    c.draw_text(X_GOLPES + 75, y_tit, QStringLiteral("N(SPT) — golpes/30cm"), cabeca, pdf::Align::Centre);
    c.draw_text(X_RECUP + 52, y_tit, QStringLiteral("Recuperação / RQD (%)"), cabeca, pdf::Align::Centre);
    c.draw_text(X_DESC + 2, y_tit, QStringLiteral("Descrição do material"), cabeca);
}

void _moldura(Canvas& c) {
    c.set_stroke_color(COR_BORDA);
    c.set_line_width(0.6);
    c.rect(M, PERFIL_BASE, CW, PERFIL_H, true, false);
    for (double x : {X_GEO, X_GOLPES, X_RECUP, X_DESC}) c.line(x, PERFIL_BASE, x, PERFIL_TOPO);
}

void _regua(Canvas& c, const Perfil& p) {
    const double passo = passo_regua(p.final_);
    for (int k = 0;; ++k) {
        const double d = k * passo;
        if (d > p.final_ + 1e-6) break;
        const double y = p.y(d);
        c.set_stroke_color(COR_BORDA);
        c.set_line_width(0.3);
        c.line(M, y, M + CW, y);
        c.set_stroke_color(p.cores.texto);
        c.set_line_width(0.5);
        c.line(52, y, 56, y);
        c.draw_text(X_REGUA + 15, y - 2, QString::number(std::llround(d)),
                    p.cores.em_texto(Font::Helvetica, 5.6), pdf::Align::Centre);
    }
}

// The SPT layers down to the rotary start, then the rotary runs.
void _coluna_geologica(Canvas& c, const Perfil& p) {
    const double lim = std::max(0.0, p.inicio_rot);
    for (const intervalos::Intervalo& iv : p.camadas) {
        const double topo = std::clamp(iv.topo, 0.0, lim);
        const double fundo = std::clamp(iv.base, 0.0, lim);
        if (fundo <= topo) continue;
        _hatch_rect_m(c, 57, p.y(fundo), 36, p.y(topo) - p.y(fundo), iv.padrao.cor, iv.padrao.hatch);
    }
    for (const auto& m : p.fm.manobras) {
        double topo = std::max(p.inicio_rot, m.prof_ini), fundo = std::min(p.final_, m.prof_fim);
        if (fundo <= topo) topo = m.prof_ini, fundo = m.prof_fim;
        _hatch_rect_m(c, 57, p.y(fundo), 36, p.y(topo) - p.y(fundo), _rock_cor(m.grau_alt),
                      config::nome_hachura(config::Hachura::Rocha));
    }
}

void _grade_golpes(Canvas& c, const Perfil& p) {
    for (int n = 0; n <= 50; n += 10) {
        const double x = X_GRAF + n / 50.0 * W_GRAF;
        c.set_stroke_color(COR_BORDA_SUAVE);
        c.set_line_width(0.4);
        c.line(x, PERFIL_BASE, x, PERFIL_TOPO);
        c.draw_text(x, PERFIL_TOPO + 2, QString::number(n), p.cores.em_apagada(Font::Helvetica, 4.6),
                    pdf::Align::Centre);
    }
}

// The blow curves of the SPT part.
void _curvas_golpes(Canvas& c, const Perfil& p) {
    if (!p.spt) return;
    const auto series = calc::series_grafico(*p.spt);
    auto pontos = [&](const std::vector<std::pair<double, int>>& s) {
        std::vector<QPointF> r;
        for (const auto& [d, v] : s)
            // A sample above the collar (a hand-edited negative depth) has
            // no place on the scale and would be drawn over the titles.
            if (d >= 0 && d <= p.inicio_rot + 0.6)
                r.emplace_back(X_GRAF + std::clamp(v, 0, 50) / 50.0 * W_GRAF, p.y(d));
        return r;
    };
    const auto p12 = pontos(series.c12), p23 = pontos(series.c23);
    if (p23.size() >= 2) {
        c.set_stroke_color(config::SPT_CURVE_23);
        c.set_line_width(0.9);
        c.set_dash(2, 2);
        c.polyline(p23);
        c.clear_dash();
    }
    if (p12.size() >= 2) {
        c.set_stroke_color(config::SPT_CURVE_12);
        c.set_line_width(1.3);
        c.polyline(p12);
    }
    if (!p12.empty()) {
        c.set_fill_color(config::SPT_CURVE_12);
        c.dots(p12, 1.3);
    }
    if (!p23.empty()) {
        c.set_fill_color(config::SPT_CURVE_23);
        c.dots(p23, 1.0);
    }
    // A refusal's point sits at the right end; its label says what was driven.
    for (const auto& r : series.recusas)
        if (r.profundidade >= 0 && r.profundidade <= p.inicio_rot + 0.6)
            c.draw_text(X_GRAF + W_GRAF - 2, p.y(r.profundidade) - 2, r.texto,
                        pdf::text_style(Font::HelveticaBold, 4.4, COR_PERIGO), pdf::Align::Right);
}

void _linha_rotativa(Canvas& c, const Perfil& p) {
    const double y = p.y(p.inicio_rot);
    c.set_stroke_color(COR_PERIGO);
    c.set_line_width(1.1);
    c.set_dash(3, 2);
    c.line(X_GOLPES, y, X_RECUP, y);
    c.clear_dash();
    c.draw_text(96, y + 1.5,
                QStringLiteral("impenetrável / rotativa ") + num(p.inicio_rot, 2) + QStringLiteral(" m"),
                pdf::text_style(Font::HelveticaBold, 4.8, COR_PERIGO));
}

void _barras_recuperacao(Canvas& c, const Perfil& p) {
    const Cores& cores = p.cores;
    const auto rotulo_barra = cores.em_apagada(Font::Helvetica, 4.4);
    c.draw_text(247 + 23.5, PERFIL_TOPO + 2, QStringLiteral("Recup."), rotulo_barra, pdf::Align::Centre);
    c.draw_text(298 + 23.5, PERFIL_TOPO + 2, QStringLiteral("RQD"), rotulo_barra, pdf::Align::Centre);
    const auto valor_barra = cores.em_texto(Font::HelveticaBold, 4.6);
    const auto valor_barra_escura = pdf::text_style(Font::HelveticaBold, 4.6, COR_BRANCO);
    for (const auto& m : p.fm.manobras) {
        double topo = std::min(p.final_, std::max(p.inicio_rot, m.prof_ini));
        double fundo = std::min(p.final_, m.prof_fim);
        if (fundo <= topo) topo = m.prof_ini, fundo = m.prof_fim;
        const double h = p.y(topo) - p.y(fundo);
        if (!(h > 0)) continue;
        const double yb = p.y(fundo);
        // A value not measured draws no bar and is labelled with a dash.
        const std::optional<int> pr = m.pr_pct();
        cor_recuperacao(c);
        const double wr = pr ? 47.0 * std::clamp(*pr, 0, 100) / 100.0 : 0.0;
        if (wr > 0) c.rect(247, yb + 0.5, wr, std::max(h - 1, 0.1), false, true);
        const double wq = m.rqd ? 47.0 * std::clamp(*m.rqd, 0, 100) / 100.0 : 0.0;
        if (wq > 0) {
            c.set_fill_color(cor_rqd(*m.rqd));
            c.rect(298, yb + 0.5, wq, std::max(h - 1, 0.1), false, true);
        }
        // A run thinner than its label keeps the bars and leaves the figures
        // to the log's table, rather than print them over its neighbours'.
        if (h < 4.5) continue;
        const double meio = yb + h / 2;
        const QString t_pr = pct_ou_traco(pr);
        const QString t_rqd = pct_ou_traco(m.rqd);
        caber::escrever(c, 248, meio - 1.5, 45, t_pr, valor_barra, pdf::Align::Left);
        // Dark text on the dark blue of a good RQD cannot be read: white there.
        const bool sobre_escuro = m.rqd && *m.rqd >= 75 && wq >= 1 + Canvas::string_width(t_rqd, valor_barra);
        caber::escrever(c, 299, meio - 1.5, 45, t_rqd, sobre_escuro ? valor_barra_escura : valor_barra,
                        pdf::Align::Left);
    }
}

// The descriptions of the SPT layers above the rotary start and of the runs,
// wrapped whole, in depth order.
std::vector<Bloco> _blocos(const Perfil& p) {
    std::vector<Bloco> blocos;
    for (const intervalos::Intervalo& iv : p.camadas)
        if (iv.topo < p.inicio_rot - 1e-6 && !iv.descricao.isEmpty())
            blocos.push_back(
                {iv.topo,
                 caber::quebrar_paragrafos_partindo(iv.descricao, Font::Helvetica, DESC_TAM, W_DESC - 6),
                 iv.descricao});
    for (const auto& m : p.fm.manobras)
        if (!m.litologia.isEmpty())
            blocos.push_back(
                {m.prof_ini,
                 caber::quebrar_paragrafos_partindo(m.litologia, Font::Helvetica, DESC_TAM, W_DESC - 6),
                 m.litologia});
    std::stable_sort(blocos.begin(), blocos.end(),
                     [](const Bloco& a, const Bloco& b) { return a.prof < b.prof; });
    return blocos;
}

// Each description as near its depth as its neighbours allow, by the shared
// step: up to three lines each, fewer when the column runs short of room,
// then runs of thin layers merged into a note; the layers a note stands for
// are listed under the legend.
void _descricoes(Canvas& c, const Perfil& p) {
    const std::vector<Bloco> blocos = _blocos(p);
    std::vector<caber::Rotulo> rotulos;
    for (size_t i = 0; i < blocos.size(); ++i) {
        const double proxima = i + 1 < blocos.size() ? blocos[i + 1].prof : p.final_;
        rotulos.push_back(
            {p.y(blocos[i].prof), p.y(blocos[i].prof) - p.y(proxima), int(blocos[i].linhas.size())});
    }
    caber::ColunaRotulos coluna;
    coluna.topo = PERFIL_TOPO;
    coluna.base = PERFIL_BASE + 1;
    coluna.passo = DESC_PASSO;
    coluna.folga = 0.6;
    coluna.max_linhas = DESC_MAX_LINHAS;
    const std::vector<caber::Lugar> lugares = caber::colocar(rotulos, coluna);

    // Depth lines and leaders first; a line runs across only where no text
    // stands on it.
    for (size_t i = 0; i < blocos.size(); ++i) {
        const double yd = rotulos[i].y;
        c.set_stroke_color(COR_BORDA_SUAVE);
        c.set_line_width(0.3);
        c.line(X_DESC, yd, caber::regua_inteira(lugares, i, yd, DESC_PASSO) ? M + CW : X_DESC + 2, yd);
        if (lugares[i].guia && lugares[i].linhas > 0) {
            // Moved away from its depth: a thin leader joins the two.
            c.set_stroke_color(p.cores.apagada, 0.6);
            c.set_line_width(0.3);
            c.line(X_DESC, yd, X_DESC + 2, lugares[i].y - 1);
        }
    }
    const pdf::TextStyle texto = p.cores.em_texto(Font::Helvetica, DESC_TAM);
    const pdf::TextStyle nota = p.cores.em_apagada(Font::HelveticaOblique, DESC_TAM);
    for (size_t i = 0; i < blocos.size(); ++i) {
        const caber::Lugar& l = lugares[i];
        if (l.linhas <= 0) continue;
        if (l.nota) {
            c.draw_text(X_DESC + 3, l.y - DESC_TAM, caber::NOTA_DELGADAS, nota);
            continue;
        }
        const int n = l.linhas;
        c.set_text_style(texto);
        for (int k = 0; k < n; ++k) {
            QString t = blocos[i].linhas[k];
            if (k == n - 1 && l.cortado) t = caber::elidir(t, Font::Helvetica, DESC_TAM, W_DESC - 6, true);
            c.draw_string(X_DESC + 3, l.y - DESC_TAM - DESC_PASSO * k, t);
        }
    }
    // Each layer with its whole description; what the room under the legend
    // cannot hold ends in "…".
    QStringList delgadas;
    for (int k : caber::nas_notas(lugares))
        delgadas << num(blocos[size_t(k)].prof, 2) + QStringLiteral(" m ") +
                        blocos[size_t(k)].texto.simplified();
    if (delgadas.isEmpty()) return;
    // Under the legend, down to the page's margin.
    constexpr double PRIMEIRA = PERFIL_BASE - 36, PASSO_LISTA = 6.6;
    const int cabem = std::max(1, int((PRIMEIRA - M) / PASSO_LISTA) + 1);
    const pdf::TextStyle lista = p.cores.em_texto(Font::Helvetica, 5.6);
    const QStringList linhas =
        caber::linhas(QStringLiteral("Camadas delgadas: ") + delgadas.join(QStringLiteral("; ")), lista.font,
                      lista.size, CW, cabem);
    c.set_text_style(lista);
    for (int k = 0; k < linhas.size(); ++k) c.draw_string(M, PRIMEIRA - PASSO_LISTA * k, linhas[k]);
}

// Two lines under the body: the curves, recovery and RQD classes, then the
// geological families.
void _legenda(Canvas& c, const Cores& cores) {
    const double l1 = PERFIL_BASE - 12, l2 = PERFIL_BASE - 24;
    const auto legenda = cores.em_texto(Font::Helvetica, 5.8);
    const auto classe = cores.em_texto(Font::Helvetica, 5.6);
    c.draw_text(M, l1, QStringLiteral("Curva de golpes:"), cores.chave());
    c.set_stroke_color(config::SPT_CURVE_12);
    c.set_line_width(1.3);
    c.line(M + 72, l1 + 2, M + 92, l1 + 2);
    c.draw_text(M + 95, l1, QStringLiteral("1ª+2ª"), legenda);
    c.set_stroke_color(config::SPT_CURVE_23);
    c.set_line_width(1.0);
    c.set_dash(2, 2);
    c.line(M + 122, l1 + 2, M + 142, l1 + 2);
    c.clear_dash();
    c.draw_text(M + 145, l1, QStringLiteral("2ª+3ª"), legenda);
    cor_recuperacao(c);
    c.rect(M + 178, l1 - 1, 8, 6, false, true);
    c.draw_text(M + 189, l1, QStringLiteral("Recuperação"), legenda);
    c.draw_text(M + 240, l1, QStringLiteral("RQD:"), cores.chave());
    const std::pair<const char*, int> classes[4] = {{"<25", 0}, {"25-50", 25}, {"50-75", 50}, {">75", 75}};
    for (int i = 0; i < 4; ++i) {
        const double x = M + 262 + 36 * i;
        c.set_fill_color(cor_rqd(classes[i].second));
        c.rect(x, l1 - 1, 7, 6, false, true);
        c.draw_text(x + 9, l1, QString::fromLatin1(classes[i].first), classe);
    }

    c.draw_text(M, l2, QStringLiteral("Geologia:"), cores.chave());
    const std::pair<const char*, const char*> familias[6] = {
        {"areia", "Areia"},           {"silte", "Silte"},   {"argila", "Argila"},
        {"pedregulho", "Pedregulho"}, {"aterro", "Aterro"}, {"rocha", "Rocha"}};
    for (int i = 0; i < 6; ++i) {
        const double x = M + 50 + 72 * i;
        const auto& p = calc::padrao_geologico(QString::fromLatin1(familias[i].first));
        _hatch_rect_m(c, x, l2 - 1, 12, 7, p.cor, p.hatch);
        c.draw_text(x + 15, l2, QString::fromLatin1(familias[i].second), classe);
    }
}

}  // namespace

void _draw_perfil_grafico(Canvas& c, const FuroMisto& fm, const models::Furo* spt, const Cores& cores) {
    const double final_ = profundidade_perfil(fm, spt);
    const Perfil p{
        fm,
        spt,
        cores,
        final_,
        fm.prof_inicio_rot,
        PERFIL_H / final_,
        spt ? intervalos::camadas(*spt, fm.prof_inicio_rot) : std::vector<intervalos::Intervalo>{}};
    _cabecalho(c, p);
    _moldura(c);
    _regua(c, p);
    _coluna_geologica(c, p);
    _grade_golpes(c, p);
    _curvas_golpes(c, p);
    _linha_rotativa(c, p);
    _barras_recuperacao(c, p);
    _descricoes(c, p);
    _legenda(c, cores);
}

}  // namespace taludex::mista
