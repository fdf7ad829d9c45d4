#include "taludex_secao_desenho.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "geotech/taludex_calc.h"
#include "geotech/taludex_intervalos.h"
#include "pdf/taludex_caber.h"
#include "reports/taludex_mista_pdf_partes.h"
#include "reports/taludex_nivel_agua.h"

namespace taludex::secao_desenho {

namespace {

const QString COR_GRADE = QStringLiteral("#D5DBDF");
const QString COR_GRADE_5 = QStringLiteral("#A9B4BC");
const QString COR_EIXO = QStringLiteral("#37474F");
const QString COR_CONTATO = QStringLiteral("#455A64");
const QString COR_AGUA = QStringLiteral("#1565C0");
const QString COR_TERRENO = QStringLiteral("#3E2723");
constexpr double FORCA_INTERPRETADA = 0.45;
constexpr double FORCA_NAO_ATINGIDA = 0.25;
constexpr double EIXO_X = 30.0;  // under the area: the distance axis' labels
constexpr double EIXO_Y = 44.0;  // beside the area: the elevation labels
constexpr double TOPO = 40.0;    // above the area: the names over the columns

}  // namespace

void Pintor::nivel_agua(QPointF p, double lado, const QString& cor) {
    const double h = lado * 0.87;
    polilinha({p, {p.x() - lado / 2, p.y() + h}, {p.x() + lado / 2, p.y() + h}, p}, {cor, 0.7, false});
}

double Pintor::largura(const QString& t, double tamanho, bool negrito) {
    return pdf::Canvas::string_width(t, negrito ? pdf::Font::HelveticaBold : pdf::Font::Helvetica, tamanho);
}

std::optional<int> denominador(const QString& escala) {
    const QString e = escala.simplified().remove(QLatin1Char(' '));
    if (!e.startsWith(QLatin1String("1:"))) return std::nullopt;
    bool ok = false;
    const int d = e.mid(2).toInt(&ok);
    if (!ok || d <= 0 || d > 100000) return std::nullopt;
    return d;
}

double pontos_por_metro(int d) {
    return 1000.0 / d / 25.4 * 72.0;
}

double Layout::x(const Folha& f, double estacao) const {
    return area.left() + recuo + (estacao - f.de) * pontos_por_metro(escala_h);
}

double Layout::y(double cota) const {
    return area.bottom() - (cota_topo - cota) * pontos_por_metro(escala_v);
}

QRectF area_de(double largura, double altura) {
    const double x0 = MARGEM + EIXO_Y, y0 = MARGEM + BLOCO + EIXO_X;
    // QRectF's "bottom" is its larger y: here the top of the area on the page.
    return QRectF(x0, y0, largura - 2 * x0, altura - MARGEM - TOPO - y0);
}

double cota_topo_de(double alta) {
    return std::ceil(alta + 1.0);
}

double cota_base_de(double baixa) {
    return std::floor(baixa - 2.0);
}

namespace {

// The least distance between the axes of two columns, points: room for the
// N-SPT of the one on the left and the water mark of the other.
constexpr double AFASTAMENTO_COLUNAS = LARGURA_COLUNA + 18;

std::vector<double> desenhadas(const secao::Perfil& p, int escala_h) {
    const double minimo = AFASTAMENTO_COLUNAS / pontos_por_metro(escala_h);
    std::vector<double> d;
    d.reserve(p.colunas.size());
    for (std::size_t i = 0; i < p.colunas.size(); ++i)
        d.push_back(i == 0 ? p.colunas[0].estacao
                           : d.back() + std::max(p.colunas[i].estacao - p.colunas[i - 1].estacao, minimo));
    return d;
}

}  // namespace

Layout dispor(const secao::Perfil& p, const models::Secao& s, double largura, double altura) {
    Layout l;
    l.largura = largura;
    l.altura = altura;
    l.area = area_de(largura, altura);
    // A metre above the highest collar; under the deepest end, room for its mark.
    l.cota_topo = cota_topo_de(p.cota_max);
    l.cota_base = cota_base_de(p.cota_min);
    for (const auto& g : p.poligonos)
        for (const auto& q : g.pontos) l.cota_base = std::min(l.cota_base, std::floor(q.y() - 1.0));
    const double faixa = l.cota_topo - l.cota_base;
    l.escala_v_pedida = denominador(s.escala_v).value_or(100);
    l.escala_v = l.escala_v_pedida;
    if (faixa * pontos_por_metro(l.escala_v) > l.area.height()) {
        l.escala_v = ESCALAS_V.back();
        for (int d : ESCALAS_V)
            if (d > l.escala_v_pedida && faixa * pontos_por_metro(d) <= l.area.height()) {
                l.escala_v = d;
                break;
            }
        l.escala_v = std::max(l.escala_v, l.escala_v_pedida);
    }
    // The area ends under the deepest end: the distance axis follows it.
    l.area.setTop(std::max(l.area.top(), l.area.bottom() - faixa * pontos_por_metro(l.escala_v)));
    const double util = l.area.width() - 2 * l.recuo;
    auto comprimento = [&] { return l.desenhadas.empty() ? 0.0 : std::max(l.desenhadas.back(), 0.0); };
    if (const auto h = denominador(s.escala_h)) {
        l.escala_h = *h;
        l.desenhadas = desenhadas(p, l.escala_h);
    } else {
        // The finest that needs the fewest sheets: one sheet when any does;
        // columns drawn apart take as much room at every scale.
        double menos = 0;
        for (int d : ESCALAS_H) {
            if (d < l.escala_v && d != ESCALAS_H.back()) continue;
            auto em = desenhadas(p, d);
            const double largura_desenho =
                (em.empty() ? 0.0 : std::max(em.back(), 0.0)) * pontos_por_metro(d);
            const double n = std::max(1.0, std::ceil(largura_desenho / util - 1e-9));
            if (menos == 0 || n < menos) {
                menos = n;
                l.escala_h = d;
                l.desenhadas = std::move(em);
            }
        }
    }
    const double por_folha = util / pontos_por_metro(l.escala_h);
    l.folhas_precisas = comprimento() > por_folha ? std::ceil(comprimento() / por_folha - 1e-9) : 1.0;
    // Also a length past any number (a coordinate of 1e300 m) is too many sheets.
    if (!(l.folhas_precisas <= FOLHAS_MAXIMAS)) return l;
    const int n = int(l.folhas_precisas);
    for (int i = 0; i < n; ++i)
        l.folhas.push_back({i * por_folha, std::min((i + 1) * por_folha, comprimento()), i + 1});
    return l;
}

config::PadraoGeologico padrao_rocha(const mista::ManobraRotativa& m) {
    const QString grau = mista::codigo(m.grau_alt, 2).trimmed();
    return {mista::_rock_cor(m.grau_alt), config::nome_hachura(config::Hachura::Rocha),
            QStringLiteral("Rocha %1 (rotativa)").arg(grau)};
}

std::vector<ItemLegenda> legenda(const secao::Perfil& p) {
    std::vector<ItemLegenda> r;
    auto juntar = [&](const QString& chave, const QString& nome, const config::PadraoGeologico& padrao) {
        if (std::none_of(r.begin(), r.end(), [&](const ItemLegenda& i) { return i.chave == chave; }))
            r.push_back({chave, nome, padrao});
    };
    for (const auto& c : p.colunas)
        for (const auto& t : c.trechos) juntar(t.chave, t.nome, t.padrao);
    // The rock of the rotary runs, one entry per alteration grade.
    for (const auto& c : p.colunas)
        if (c.misto)
            for (const auto& m : c.misto->manobras) {
                const auto padrao = padrao_rocha(m);
                juntar(QStringLiteral("rotativa:") + padrao.cor, padrao.label, padrao);
            }
    return r;
}

QString texto_escalas(const Layout& l) {
    const double e = l.exagero();
    const QString ex =
        std::abs(e - std::round(e)) < 1e-9 ? QString::number(qint64(std::round(e))) : config::num_br(e, 2);
    return QStringLiteral("Escalas: H 1:%1 · V 1:%2 · Exagero vertical %3×")
        .arg(l.escala_h)
        .arg(l.escala_v)
        .arg(ex);
}

namespace {

// Where the section's stations and elevations fall on one sheet.
struct Mapa {
    const secao::Perfil& p;
    const Layout& l;
    const Folha& f;

    Mapa(const secao::Perfil& p_, const Layout& l_, const Folha& f_) : p(p_), l(l_), f(f_) {
        for (std::size_t i = 0; i < p.colunas.size(); ++i) em_x.push_back(l.x(f, desenhada(i)));
    }

    // Each column's x on this sheet.
    std::vector<double> em_x;
    double desenhada(std::size_t i) const {
        return l.desenhadas.size() == p.colunas.size() ? l.desenhadas[i] : p.colunas[i].estacao;
    }
    // The x of a station: between two columns, stretched with them.
    double x(double s) const {
        const auto& cs = p.colunas;
        if (cs.empty()) return l.x(f, s);
        if (s <= cs.front().estacao) return l.x(f, desenhada(0) + s - cs.front().estacao);
        if (s >= cs.back().estacao) return l.x(f, desenhada(cs.size() - 1) + s - cs.back().estacao);
        std::size_t i = 1;
        while (i + 1 < cs.size() && cs[i].estacao < s) ++i;
        const double s0 = cs[i - 1].estacao, s1 = cs[i].estacao;
        if (s1 - s0 <= 0) return em_x[i];
        return em_x[i - 1] + (em_x[i] - em_x[i - 1]) * (s - s0) / (s1 - s0);
    }
    // Where column i truly stands when it is drawn apart from the one
    // before: at its true distance from that one.
    double verdadeiro(std::size_t i) const {
        if (i == 0) return em_x[0];
        const double gap = p.colunas[i].estacao - p.colunas[i - 1].estacao;
        if (desenhada(i) - desenhada(i - 1) <= gap + 1e-9) return em_x[i];
        return em_x[i - 1] + gap * pontos_por_metro(l.escala_h);
    }
    double y(double c) const { return l.y(c); }
    std::vector<QPointF> contorno(const secao::Poligono& g) const {
        std::vector<QPointF> q;
        for (const auto& v : g.pontos) q.emplace_back(x(v.x()), y(v.y()));
        return q;
    }
};

struct Folhas : Mapa {
    Pintor& pt;

    Folhas(Pintor& pt_, const secao::Perfil& p_, const Layout& l_, const Folha& f_)
        : Mapa(p_, l_, f_), pt(pt_) {}
    // The size from `tamanho` down to 4,5 at which the text fits `largura`; 0 when none does.
    static double cabe(const QString& t, double tamanho, bool negrito, double largura) {
        for (double z = tamanho; z >= 4.5 - 1e-9; z -= 0.5)
            if (Pintor::largura(t, z, negrito) <= largura) return z;
        return 0;
    }
    // Room beside column i: half the way to its neighbours (the whole way at the ends).
    double vao(std::size_t i) const {
        double v = 1e9;
        if (i > 0) v = std::min(v, em_x[i] - em_x[i - 1]);
        if (i + 1 < em_x.size()) v = std::min(v, em_x[i + 1] - em_x[i]);
        return v;
    }
    QString cota_txt(double c) const { return config::num_br(p.uniforme ? -c : c, p.uniforme ? 0 : 0); }

    void grade() {
        const QRectF& a = l.area;
        for (int c = int(l.cota_base); c <= int(l.cota_topo); ++c) {
            const bool cinco = c % 5 == 0;
            const double yy = y(c);
            pt.polilinha({{a.left(), yy}, {a.right(), yy}},
                         {cinco ? COR_GRADE_5 : COR_GRADE, cinco ? 0.5 : 0.25});
            if (!cinco) continue;
            pt.texto({a.left() - 4, yy - 2.5}, cota_txt(c), 7, false, pdf::Align::Right, COR_EIXO);
            pt.texto({a.right() + 4, yy - 2.5}, cota_txt(c), 7, false, pdf::Align::Left, COR_EIXO);
        }
        pt.retangulo(a, QString(), {COR_EIXO, 0.8});
        const QString eixo = p.uniforme ? QStringLiteral("Profundidade (m)") : QStringLiteral("Cota (m)");
        pt.texto({MARGEM, a.bottom() + 6}, eixo, 7, true, pdf::Align::Left, COR_EIXO);
        pt.texto({l.largura - MARGEM, a.bottom() + 6}, eixo, 7, true, pdf::Align::Right, COR_EIXO);
        // The distance axis: a step that leaves its labels apart.
        if (p.uniforme) return;
        const double ppm = pontos_por_metro(l.escala_h);
        double passo = 1;
        for (double s : {1.0, 2.0, 5.0, 10.0, 20.0, 25.0, 50.0, 100.0, 200.0, 250.0, 500.0, 1000.0}) {
            passo = s;
            if (s * ppm >= 45) break;
        }
        // Distances along the section, where the drawing (stretched where
        // columns stand apart) puts them on this sheet.
        const double de = l.x(f, f.de) - 1e-6, ate = l.x(f, f.ate) + 1e-6;
        const double fim = p.colunas.empty() ? 0.0 : p.colunas.back().estacao;
        for (double s = p.colunas.empty() ? 0.0 : std::ceil(p.colunas.front().estacao / passo) * passo;
             s <= fim + 1e-9; s += passo) {
            const double xx = x(s);
            if (xx < de) continue;
            if (xx > ate) break;
            pt.polilinha({{xx, a.top()}, {xx, a.top() - 4}}, {COR_EIXO, 0.5});
            pt.texto({xx, a.top() - 12}, config::num_br(s, 0), 7, false, pdf::Align::Centre, COR_EIXO);
        }
        pt.texto({a.right() - 2, a.top() - 24}, QStringLiteral("Distância ao longo da seção (m)"), 7, true,
                 pdf::Align::Right, COR_EIXO);
    }

    void unidades() {
        for (const auto& g : p.poligonos) {
            const std::vector<QPointF> q = contorno(g);
            pt.hachura(q, g.padrao, g.nao_atingido ? FORCA_NAO_ATINGIDA : FORCA_INTERPRETADA);
            // The contacts: every edge but those along the columns, which
            // the columns show.
            for (std::size_t i = 0; i < q.size(); ++i) {
                const QPointF a = q[i], b = q[(i + 1) % q.size()];
                if (std::abs(a.x() - b.x()) < 1e-6) continue;
                pt.polilinha({a, b}, {COR_CONTATO, 0.5, true});
            }
            nome_dentro(g, q);
        }
    }

    // The unit's name where its polygon holds it.
    void nome_dentro(const secao::Poligono& g, const std::vector<QPointF>& q) {
        if (q.size() < 3) return;
        double xmin = 1e18, xmax = -1e18;
        QPointF c;
        for (const auto& v : q) {
            xmin = std::min(xmin, v.x());
            xmax = std::max(xmax, v.x());
            c += v;
        }
        c /= double(q.size());
        // The polygon's height at its centre: where a vertical through it
        // crosses the edges.
        std::vector<double> cortes;
        for (std::size_t i = 0; i < q.size(); ++i) {
            const QPointF a = q[i], b = q[(i + 1) % q.size()];
            if ((a.x() - c.x()) * (b.x() - c.x()) > 0 || std::abs(a.x() - b.x()) < 1e-9) continue;
            cortes.push_back(a.y() + (b.y() - a.y()) * (c.x() - a.x()) / (b.x() - a.x()));
        }
        if (cortes.size() < 2) return;
        const double alto =
            *std::max_element(cortes.begin(), cortes.end()) - *std::min_element(cortes.begin(), cortes.end());
        const double tam = 6.5;
        const double larg = Pintor::largura(g.nome, tam, false);
        if (alto < tam + 3 || larg > (xmax - xmin) * 0.6 - 2 * LARGURA_COLUNA) return;
        const double meio = (*std::max_element(cortes.begin(), cortes.end()) +
                             *std::min_element(cortes.begin(), cortes.end())) /
                            2;
        pt.texto({c.x(), meio - tam / 3}, g.nome, tam, false, pdf::Align::Centre, COR_EIXO);
    }

    void terreno() {
        std::vector<QPointF> q;
        for (const auto& v : p.terreno) q.emplace_back(x(v.x()), y(v.y()));
        if (q.size() >= 2) pt.polilinha(q, {COR_TERRENO, 1.4});
    }

    void agua() {
        // The saturated levels joined between the columns that have one.
        std::vector<QPointF> linha;
        for (const auto& c : p.colunas)
            if (const auto n = nivel_agua::nivel_saturado(*c.furo))
                linha.emplace_back(x(c.estacao), y(c.cota - *n));
        if (linha.size() >= 2) pt.polilinha(linha, {COR_AGUA, 0.8, true});
    }

    // The columns that stand on this sheet (one on a match line on both of
    // its sheets); the others, with their labels, belong to other sheets.
    // Where the columns and their labels may be drawn on this sheet.
    double esquerda_ = 0, direita_ = 0;
    void colunas(const QRectF& dentro) {
        esquerda_ = std::max(l.area.left(), dentro.left() - LARGURA_COLUNA);
        direita_ = std::min(l.area.right(), dentro.right() + LARGURA_COLUNA);
        for (std::size_t i = 0; i < p.colunas.size(); ++i)
            if (em_x[i] >= dentro.left() - 0.5 && em_x[i] <= dentro.right() + 0.5) coluna(p.colunas[i], i);
        rotulos_de_afastamento();
    }

    void coluna(const secao::Coluna& c, std::size_t i) {
        const double xc = em_x[i], w = LARGURA_COLUNA;
        const double verdadeiro = Mapa::verdadeiro(i);
        if (std::abs(verdadeiro - xc) > 0.5) {
            // Drawn apart: a tick at its true place on the ground line.
            const double yv = y(c.cota);
            pt.polilinha({{verdadeiro, yv + 1}, {verdadeiro, yv + 5.5}}, {COR_TERRENO, 0.8});
            pt.polilinha({{verdadeiro, yv + 5.5}, {xc, yv + 5.5}}, {COR_TERRENO, 0.4});
        }
        for (const auto& iv : intervalos::camadas(*c.furo, c.fim_spt)) {
            if (iv.espessura() <= 0) continue;
            const double y0 = y(c.cota - iv.base), y1 = y(c.cota - iv.topo);
            pt.hachura({{xc - w / 2, y0}, {xc + w / 2, y0}, {xc + w / 2, y1}, {xc - w / 2, y1}}, iv.padrao,
                       1.0);
        }
        const double yt = y(c.cota), yb = y(c.cota_fim()), y_spt = y(c.cota - c.fim_spt);
        pt.retangulo(QRectF(xc - w / 2, y_spt, w, yt - y_spt), QString(), {COR_EIXO, 0.6});
        rotativa(c, i);
        // N-SPT at its metre, beside the column.
        for (const auto& a : c.furo->amostras) {
            const auto n = calc::n_spt(a);
            if (!n) continue;
            const double yy = y(c.cota - config::safe_float(a.profundidade));
            pt.texto({xc + w / 2 + 2, yy - 2}, QString::number(*n), 6, false, pdf::Align::Left, COR_EIXO);
        }
        // The end, its elevation (its depth on a depth axis).
        // Below rotary runs the column ends where coring stopped.
        const bool impenetravel = !c.misto && calc::detectar_impenetravel(*c.furo);
        const QString fim =
            impenetravel ? QStringLiteral("Impenetrável") : QStringLiteral("Limite de sondagem");
        pt.polilinha({{xc - w, yb}, {xc + w, yb}}, {COR_EIXO, 1.0});
        // Centred under the end, clear of the left neighbour's N-SPT and of
        // the right one's column, inside the area; left out where even the
        // smallest size would not be.
        const double esquerda = i > 0 ? em_x[i - 1] + w / 2 + 16 : l.area.left() + 2;
        const double direita = i + 1 < em_x.size() ? em_x[i + 1] - w / 2 - 2 : l.area.right() - 2;
        const double largura_fim = 2 * std::min(xc - esquerda, direita - xc);
        if (const double z = cabe(fim, 5.5, true, largura_fim); z > 0)
            pt.texto({xc, yb - 8}, fim, z, true, pdf::Align::Centre, COR_EIXO);
        const QString onde = p.uniforme ? QStringLiteral("prof. %1").arg(config::metros_br(c.profundidade))
                                        : QStringLiteral("cota %1").arg(config::num_br(c.cota_fim(), 2));
        // The bare number where its word does not fit.
        const QString numero =
            p.uniforme ? config::metros_br(c.profundidade) : config::num_br(c.cota_fim(), 2);
        for (const QString& t : {onde, numero})
            if (const double z = cabe(t, 5.5, false, largura_fim); z > 0) {
                pt.texto({xc, yb - 14.5}, t, z, false, pdf::Align::Centre, COR_EIXO);
                break;
            }
        // The water readings, left of the column.
        // Each label at its level, or under the one before when that is too
        // close: the shallowest first, so the labels read in their levels' order.
        auto leituras = nivel_agua::leituras(*c.furo);
        std::stable_sort(leituras.begin(), leituras.end(),
                         [](const auto& a, const auto& b) { return a.profundidade < b.profundidade; });
        double livre = 1e18;
        for (const auto& li : leituras) {
            const double yy = y(c.cota - li.profundidade);
            pt.nivel_agua({xc - w / 2 - 5, yy}, 6, COR_AGUA);
            const double base = std::min(yy + 1, livre);
            // Beside the column up to the N-SPT of the one on its left.
            // (the first column's up to the area's edge, beyond which the elevations stand).
            const double espaco =
                i > 0 ? xc - em_x[i - 1] - w - 12 - w / 2 - 10 : xc - w / 2 - 10 - l.area.left() - 2;
            // Its depth alone where the whole reading does not fit.
            for (const QString& t : {li.rotulo(), config::metros_br(li.profundidade)})
                if (const double z = cabe(t, 5, false, espaco); z > 0) {
                    pt.texto({xc - w / 2 - 10, base}, t, z, false, pdf::Align::Right, COR_AGUA);
                    livre = base - 6.5;
                    break;
                }
        }
        // The name over the column; on a straight section, how far off it lies.
        // Up to three lines where one is too long for its room, inside the sheet's part of the area.
        const double sala = std::min({vao(i) - 2, 2 * (xc - esquerda_), 2 * (direita_ - xc)});
        double nome_z = cabe(c.nome, 8, true, sala);
        QStringList linhas{c.nome};
        if (nome_z <= 0) {
            nome_z = 4.5;
            linhas = caber::linhas(c.nome, pdf::Font::HelveticaBold, nome_z, std::max(sala, 1.0), 3);
        }
        const double passo = nome_z * 1.15, acima = double(linhas.size() - 1) * passo;
        for (qsizetype k = 0; k < linhas.size(); ++k) {
            const double base = yt + 8 + acima - double(k) * passo;
            pt.texto({xc, base}, linhas[k], nome_z, true, pdf::Align::Centre);
            const double larg = Pintor::largura(linhas[k], nome_z, true);
            ocupados.emplace_back(xc - larg / 2, base - nome_z * 0.25, larg, nome_z * 1.2);
        }
        if (p.reta && std::abs(c.afastamento) >= 0.005)
            afastamentos.push_back(
                {xc, yt + 17 + acima,
                 QStringLiteral("afast. %1 %2")
                     .arg(config::metros_br(std::abs(c.afastamento)))
                     .arg(c.afastamento > 0 ? QStringLiteral("(dir.)") : QStringLiteral("(esq.)"))});
    }

    // Over the names, the columns' offsets from a straight section, each
    // raised above what its neighbours' names and offsets already take, up to
    // the sheet's margin (left out beyond it).
    std::vector<QRectF> ocupados;
    struct Afastamento {
        double x, y;
        QString texto;
    };
    std::vector<Afastamento> afastamentos;
    void rotulos_de_afastamento() {
        const double teto = l.altura - MARGEM - 1;
        for (const auto& a : afastamentos)
            for (double z : {5.5, 4.5}) {
                const double larg = Pintor::largura(a.texto, z, false);
                if (larg > direita_ - esquerda_) continue;
                const double x = std::clamp(a.x, esquerda_ + larg / 2, direita_ - larg / 2);
                bool posto = false;
                for (double y = a.y; y + z * 0.95 <= teto && !posto; y += 6.5) {
                    const QRectF r(x - larg / 2 - 1, y - z * 0.25, larg + 2, z * 1.2);
                    if (std::any_of(ocupados.begin(), ocupados.end(),
                                    [&](const QRectF& o) { return o.intersects(r); }))
                        continue;
                    pt.texto({x, y}, a.texto, z, false, pdf::Align::Centre, COR_EIXO);
                    ocupados.push_back(r);
                    posto = true;
                }
                if (posto) break;
            }
    }

    // The rotary runs of a linked mixed borehole under the SPT column, each
    // in the rock hatch of its alteration grade, its recovery and RQD beside.
    void rotativa(const secao::Coluna& c, std::size_t i) {
        if (!c.misto) return;
        const double xc = em_x[i], w = LARGURA_COLUNA;
        // Right of the column, up to the next column's water labels.
        const double espaco = i + 1 < em_x.size() ? em_x[i + 1] - xc - w - 12 - w / 2 - 2
                                                  : l.area.right() - 2 - (xc + w / 2 + 2);
        double livre = 1e18;
        for (const auto& m : c.misto->manobras) {
            const double topo = std::max(m.prof_ini, c.fim_spt), base = std::max(m.prof_fim, topo);
            if (base - topo <= 1e-9) continue;
            const double y0 = y(c.cota - base), y1 = y(c.cota - topo);
            pt.hachura({{xc - w / 2, y0}, {xc + w / 2, y0}, {xc + w / 2, y1}, {xc - w / 2, y1}},
                       padrao_rocha(m), 1.0);
            pt.retangulo(QRectF(xc - w / 2, y0, w, y1 - y0), QString(), {COR_EIXO, 0.6});
            // At the run's middle, or under the label before when too close.
            // Not measured: a dash, never 0 %.
            const QString rotulo = QStringLiteral("Rec. %1 · RQD %2")
                                       .arg(mista::pct_ou_traco(m.pr_pct()), mista::pct_ou_traco(m.rqd));
            const double base_txt = std::min((y0 + y1) / 2 - 2, livre);
            if (const double z = cabe(rotulo, 5.5, false, espaco); z > 0 && base_txt > y0 - 3) {
                pt.texto({xc + w / 2 + 2, base_txt}, rotulo, z, false, pdf::Align::Left, COR_EIXO);
                livre = base_txt - z - 1;
            }
        }
    }

    void continuacao() {
        const QRectF& a = l.area;
        const int n = int(l.folhas.size());
        if (f.numero < n) {
            const double xx = l.x(f, f.ate);
            pt.polilinha({{xx, a.top()}, {xx, a.bottom()}}, {QStringLiteral("#C62828"), 1.0, true});
            pt.texto({xx - 3, a.top() + 3},
                     QStringLiteral("LINHA DE CONTINUAÇÃO — folha %1").arg(f.numero + 1), 6.5, true,
                     pdf::Align::Right, QStringLiteral("#C62828"));
        }
        if (f.numero > 1) {
            const double xx = l.x(f, f.de);
            pt.polilinha({{xx, a.top()}, {xx, a.bottom()}}, {QStringLiteral("#C62828"), 1.0, true});
            pt.texto({xx + 3, a.top() + 3},
                     QStringLiteral("LINHA DE CONTINUAÇÃO — folha %1").arg(f.numero - 1), 6.5, true,
                     pdf::Align::Left, QStringLiteral("#C62828"));
        }
    }
};

}  // namespace

void desenhar(Pintor& pt, const secao::Perfil& p, const Layout& l, const Folha& f) {
    Folhas d(pt, p, l, f);
    d.grade();
    // Names and end marks may stand a little outside the area; the section's
    // own geometry never does.
    QRectF dentro = l.area;
    if (l.folhas.size() > 1) {
        dentro.setLeft(f.numero > 1 ? l.x(f, f.de) : l.area.left());
        dentro.setRight(f.numero < int(l.folhas.size()) ? l.x(f, f.ate) : l.area.right());
    }
    pt.recorte(dentro);
    d.unidades();
    d.agua();
    d.terreno();
    pt.fim_recorte();
    QRectF colunas = dentro.adjusted(-LARGURA_COLUNA, 0, LARGURA_COLUNA, TOPO);
    colunas.setTop(0);
    pt.recorte(colunas);
    d.colunas(dentro);
    pt.fim_recorte();
    d.continuacao();
}

std::vector<std::vector<QPointF>> contornos(const secao::Perfil& p, const Layout& l, const Folha& f) {
    const Mapa m(p, l, f);
    std::vector<std::vector<QPointF>> r;
    r.reserve(p.poligonos.size());
    for (const auto& g : p.poligonos) r.push_back(m.contorno(g));
    return r;
}

}  // namespace taludex::secao_desenho
