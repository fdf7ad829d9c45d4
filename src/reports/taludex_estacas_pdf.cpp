/*
 * Lays out the load estimate for piles at one borehole as a PDF. pedido_da_obra turns the
 * project's saved settings into a request, the constructor runs the calculation once, and desenhar
 * draws from that stored result without calculating again. Each section takes the y where it may
 * start and returns the y for the next, so their order in desenhar is the order on paper. Estado
 * carries the page count through the sections that can turn a page; _nova_pagina finishes the old
 * page with its footer and starts the next under a new header.
 */
#include "reports/taludex_estacas_pdf.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/taludex_config.h"
#include "core/taludex_nomes.h"
#include "geotech/taludex_intervalos.h"
#include "pdf/taludex_caber.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_blocos.h"
#include "reports/taludex_sintetico.h"

namespace taludex::estacas_pdf {

namespace {

using namespace taludex::config;
using pdf::Align;
using pdf::Canvas;
using pdf::Font;

constexpr double PW = pdf::A4_WIDTH;
constexpr double PH = pdf::A4_HEIGHT;
constexpr double M = 34;
constexpr double CW = PW - 2 * M;
constexpr double DIREITA = M + CW;
// The lowest y for content, 58. The footer text sits at 20 and its rule at 30, so sections compare
// against this value before drawing.
constexpr double PISO = M + 24;  // above the footer
const QString BRANCO = QStringLiteral("#FFFFFF");
const QString TRACO = QStringLiteral("—");
// The chart's curves and its legend both take their colours from these two constants, so the key
// cannot drift from the lines.
const QString COR_AV = BRAND_DEEP_BLUE;
const QString COR_DQ = QStringLiteral("#C2410C");

const pdf::TextStyle SECAO = pdf::text_style(Font::HelveticaBold, 10, COLOR_TEXT);
const pdf::TextStyle MIUDO = pdf::text_style(Font::Helvetica, 7, COLOR_MUTED);
const pdf::TextStyle ROTULO = pdf::text_style(Font::Helvetica, 7.5, COLOR_MUTED);
const pdf::TextStyle VALOR = pdf::text_style(Font::HelveticaBold, 8, COLOR_TEXT);
const pdf::TextStyle CABECA = pdf::text_style(Font::HelveticaBold, 7, BRANCO);
const pdf::TextStyle CELULA = pdf::text_style(Font::Helvetica, 7.2, COLOR_TEXT);
const pdf::TextStyle NOTA_ESTILO = pdf::text_style(Font::Helvetica, 7.4, COLOR_TEXT);
const pdf::TextStyle EIXO = pdf::text_style(Font::Helvetica, 6.5, COLOR_MUTED);

QString kn(double v) {
    return num_br(v, 1);
}

// Works on its own copy, so the project's text is untouched. Text made only of blanks, tabs or
// breaks ends up empty, and callers use that to skip a field.
QString uma_linha(QString s) {
    for (QChar& ch : s)
        if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
    return s.trimmed();
}

// Shared look of both tables. One list of alignments serves headings and cells alike, and titles,
// widths and alignments must have the same length, one entry per column.
blocos::Tabela tabela_padrao(const QString& titulo, const QStringList& titulos,
                             const std::vector<double>& larguras, const QString& destaque,
                             const std::vector<Align>& alinhamentos) {
    blocos::Tabela t;
    t.titulo = titulo;
    t.titulos = titulos;
    t.colunas = blocos::colunas(M, larguras, alinhamentos, alinhamentos);
    t.x = M;
    t.largura = CW;
    t.linha = 13;
    t.passo = 8.5;
    t.estilo_titulo = SECAO;
    t.estilo_cabeca = CABECA;
    t.estilo_celula = CELULA;
    t.fundo_cabeca = destaque;
    t.borda_cabeca = destaque;
    t.zebra = COLOR_BG;
    t.borda = COLOR_BORDER;
    return t;
}

// Widths in proportion, scaled to the content width.
std::vector<double> larguras(std::initializer_list<double> dadas) {
    // Only the proportions matter: in {150, 45, 140, 110} the sum is 445, so the second column
    // gets 45/445, about a tenth of the content width. The given numbers must not add up to zero.
    double soma = 0;
    for (double d : dadas) soma += d;
    std::vector<double> r;
    for (double d : dadas) r.push_back(d * CW / soma);
    return r;
}

}  // namespace

// A diameter above zero wins over area and perimeter, which are read only without it. An unknown
// type code or a section the geometry functions refuse gives nothing, so the caller must check
// before building the document. A maximum length of zero or less means no limit.
std::optional<Pedido> pedido_da_obra(const models::Projeto& p) {
    const auto& c = p.estacas;
    const auto tipo = estacas::tipo_por_codigo(c.tipo);
    const bool circular = c.diametro > 0;
    const auto secao = circular ? estacas::circular(c.diametro) : estacas::por_area(c.area, c.perimetro);
    if (!tipo || !secao) return std::nullopt;
    Pedido pedido{*tipo, *secao, circular, {}, std::nullopt};
    for (const auto& a : c.ajustes) pedido.ajustes.push_back({a.chave, a.valor});
    if (c.comprimento_maximo > 0) pedido.comprimento_maximo = c.comprimento_maximo;
    return pedido;
}

// The pile type's code is part of the name, so estimates of different types for the same borehole
// go to different files.
QString nome_arquivo(const models::Furo& furo, estacas::Tipo tipo) {
    return nomes::componente_seguro(QStringLiteral("Estacas_") + furo.nome() + QLatin1Char('_') +
                                    QString::fromLatin1(estacas::info(tipo).codigo) + QStringLiteral(".pdf"));
}

// For a non-circular section the diameter shown is the equivalent one kept in the section, next to
// the area and perimeter it was given by. Both the parameter box and the footer use this text.
QString texto_secao(const Pedido& p) {
    if (p.circular) return QStringLiteral("Ø %1 m").arg(num_br(p.secao.diametro, 2));
    return QStringLiteral("A = %1 m² · U = %2 m (D equivalente %3 m)")
        .arg(num_br(p.secao.area, 4), num_br(p.secao.perimetro, 3), num_br(p.secao.diametro, 3));
}

// Lives for one call of desenhar, so the object stays const and drawing it again starts once more
// at page 1.
struct EstimativaPDF::Estado {
    int pagina = 0;
};

// The request is moved into pedido_, and the calculation reads the member rather than the emptied
// parameter. Members are initialised in the order of their declaration, not of this list, so
// pedido_ has to be declared before calculo_.
EstimativaPDF::EstimativaPDF(const models::Projeto& projeto, const models::Furo& furo, Pedido pedido,
                             QDate data)
    : projeto_(projeto),
      furo_(furo),
      pedido_(std::move(pedido)),
      data_(data),
      calculo_(
          estacas::calcular(furo, pedido_.tipo, pedido_.secao, pedido_.ajustes, pedido_.comprimento_maximo)),
      destaque_(sintetico::cor_destaque(projeto.empresa)) {}

QString EstimativaPDF::nome_arquivo() const {
    return estacas_pdf::nome_arquivo(furo_, pedido_.tipo);
}

std::optional<documento::Documento::Metadados> EstimativaPDF::metadados() const {
    return Metadados{TITULO + QStringLiteral(" - ") + furo_.nome(), projeto_.empresa.nome};
}

// The last page is closed here, since _nova_pagina closes a page only when another follows.
// _parametros gets no Estado because it sits right under the first header and never turns the
// page.
void EstimativaPDF::desenhar(Canvas& c) const {
    Estado e;
    double y = _nova_pagina(c, e);
    y = _parametros(c, y);
    y = _coeficientes(c, e, y);
    y = _tabela(c, e, y);
    y = _grafico(c, e, y);
    y = _notas(c, e, y);
    _assinatura(c, e, y);
    _rodape(c, e.pagina);
    c.show_page();
}

// On the first call the count is 0 and there is no page to close. Later the footer is drawn with
// the old number before show_page, and only then does the count go up; in another order a footer
// would land on the wrong sheet.
double EstimativaPDF::_nova_pagina(Canvas& c, Estado& e) const {
    if (e.pagina > 0) {
        _rodape(c, e.pagina);
        c.show_page();
    }
    ++e.pagina;
    return _header(c);
}

double EstimativaPDF::_header(Canvas& c) const {
    return sintetico::cabecalho(c, projeto_, TITULO, data_, destaque_);
}

void EstimativaPDF::_rodape(Canvas& c, int pagina) const {
    // Inside the complete report the pages count as its sheets.
    const QString pag = blocos::rotulo_folha(c) + QLatin1Char(' ') + QString::number(pagina);
    c.draw_text(DIREITA, 20, pag, MIUDO, Align::Right);
    const QString texto = furo_.nome() + QStringLiteral(" · ") +
                          QString::fromUtf8(estacas::info(pedido_.tipo).nome) + QStringLiteral(" ") +
                          texto_secao(pedido_);
    // The text on the left gets what the page number leaves of the width, less a gap of 12, so the
    // two cannot meet even with a long borehole name.
    caber::escrever(c, M, 20, CW - Canvas::string_width(pag, MIUDO) - 12, texto, MIUDO, Align::Left);
    c.set_stroke_color(COLOR_BORDER);
    c.set_line_width(0.6);
    c.line(M, 30, DIREITA, 30);
}

double EstimativaPDF::_parametros(Canvas& c, double y) const {
    const auto& k = projeto_.contrato;
    std::vector<std::pair<QString, QString>> pares;
    // Client, work and place are left out when blank; the four rows after them are always there,
    // so the box has from four to seven rows.
    for (const auto& [r, v] : std::vector<std::pair<QString, QString>>{{QStringLiteral("Cliente"), k.cliente},
                                                                       {QStringLiteral("Obra"), k.obra},
                                                                       {QStringLiteral("Local"), k.local}})
        if (!uma_linha(v).isEmpty()) pares.push_back({r, uma_linha(v)});
    pares.push_back({QStringLiteral("Sondagem"), furo_.nome()});
    pares.push_back({QStringLiteral("Estaca"), QString::fromUtf8(estacas::info(pedido_.tipo).nome) +
                                                   QStringLiteral(", ") + texto_secao(pedido_)});
    pares.push_back({QStringLiteral("Área / perímetro"),
                     QStringLiteral("Ap = %1 m² · U = %2 m")
                         .arg(num_br(pedido_.secao.area, 4), num_br(pedido_.secao.perimetro, 3))});
    pares.push_back({QStringLiteral("Comprimento"),
                     pedido_.comprimento_maximo
                         ? QStringLiteral("pontas até %1 m").arg(metros_br(*pedido_.comprimento_maximo))
                         : QStringLiteral("pontas do 3º ensaio ao último")});
    // The box grows with its rows: seven give 10 + 84 = 94, with the last baseline 83 below the
    // top, 11 above the lower edge. The next section then starts 108 below y.
    const double altura = 10 + 12.0 * pares.size();
    c.set_stroke_color(COLOR_TEXT);
    c.set_line_width(0.9);
    c.rect(M, y - altura, CW, altura, true, false);
    for (size_t i = 0; i < pares.size(); ++i) {
        const double base = y - 11 - 12.0 * i;
        c.draw_text(M + 8, base, pares[i].first + QStringLiteral(":"), ROTULO);
        caber::escrever(c, M + 84, base, CW - 84 - 8, pares[i].second, VALOR, Align::Left);
    }
    return y - altura - 14;
}

double EstimativaPDF::_coeficientes(Canvas& c, Estado& e, double y) const {
    std::vector<blocos::Celulas> linhas;
    std::map<QString, double> ajustados;
    // Indexed by key for the lookup below. When the request names a coefficient twice, the later
    // value is the one shown.
    for (const auto& a : pedido_.ajustes) ajustados[a.chave] = a.valor;
    for (const auto& k : estacas::coeficientes()) {
        if (!calculo_.usados.contains(k.chave)) continue;
        QString valor = num_br(k.valor, k.valor == std::floor(k.valor) ? 0 : 2);
        QString obs = k.indicativo ? QStringLiteral("indicativo") : QString();
        // The calculation, not the request, says which adjustments count. The table's own value
        // goes into the remark before it is replaced, so the reader sees both, and the remark
        // takes the place of "indicativo". The key must also be in the request, as the map would
        // otherwise yield 0.
        if (calculo_.ajustados.contains(k.chave)) {
            const double v = ajustados[k.chave];
            obs = QStringLiteral("ajustado na obra (tabela: %1)").arg(valor);
            valor = num_br(v, v == std::floor(v) ? 0 : 3);
        }
        linhas.push_back({{k.descricao}, {valor}, {k.fonte}, {obs}});
    }
    auto t = tabela_padrao(QStringLiteral("Coeficientes usados"),
                           {QStringLiteral("Coeficiente"), QStringLiteral("Valor"), QStringLiteral("Fonte"),
                            QStringLiteral("Observação")},
                           larguras({150, 45, 140, 110}), destaque_,
                           {Align::Left, Align::Centre, Align::Left, Align::Left});
    // The table turns pages through the callback, which closes the current page and returns the y
    // to go on from. That changes e.pagina, so the next section must be given the same Estado.
    const double fim = blocos::tabela(c, t, linhas, y, PISO, 0, [&] { return _nova_pagina(c, e) - 4; });
    return fim - 16;
}

double EstimativaPDF::_tabela(Canvas& c, Estado& e, double y) const {
    std::vector<blocos::Celulas> linhas;
    for (const auto& p : calculo_.pontas) {
        // The two methods may each lack a result at a depth. The member pointer picks the figure,
        // and an absent result prints a dash rather than a zero that would read as a calculated
        // load.
        auto r = [](const std::optional<estacas::Resultado>& x, double estacas::Resultado::*campo) {
            return x ? kn((*x).*campo) : TRACO;
        };
        linhas.push_back({{metros_br(p.profundidade)},
                          {QString::number(p.n)},
                          {p.solo},
                          {r(p.aoki_velloso, &estacas::Resultado::rp)},
                          {r(p.aoki_velloso, &estacas::Resultado::rl)},
                          {r(p.aoki_velloso, &estacas::Resultado::padm)},
                          {r(p.decourt_quaresma, &estacas::Resultado::rp)},
                          {r(p.decourt_quaresma, &estacas::Resultado::rl)},
                          {r(p.decourt_quaresma, &estacas::Resultado::padm)}});
    }
    if (y - 60 < PISO) y = _nova_pagina(c, e) - 4;
    // Without any tip the section still appears, with the reason in place of the table, and
    // _grafico then draws nothing.
    if (linhas.empty()) {
        c.draw_text(M, y - 4, QStringLiteral("Resultados por profundidade da ponta"), SECAO);
        c.draw_text(M, y - 20,
                    QStringLiteral("A sondagem tem menos de três ensaios: não há ponta a estimar."),
                    NOTA_ESTILO);
        return y - 36;
    }
    auto t = tabela_padrao(QStringLiteral("Resultados por profundidade da ponta (kN)"),
                           {QStringLiteral("Ponta (m)"), QStringLiteral("N"), QStringLiteral("Solo da ponta"),
                            QStringLiteral("AV Rp"), QStringLiteral("AV Rl"), QStringLiteral("AV Padm"),
                            QStringLiteral("DQ Rp"), QStringLiteral("DQ Rl"), QStringLiteral("DQ Padm")},
                           larguras({46, 24, 112, 46, 46, 50, 46, 46, 50}), destaque_,
                           {Align::Centre, Align::Centre, Align::Left, Align::Right, Align::Right,
                            Align::Right, Align::Right, Align::Right, Align::Right});
    const double fim = blocos::tabela(c, t, linhas, y, PISO, 0, [&] { return _nova_pagina(c, e) - 4; });
    c.draw_text(
        M, fim - 10,
        QStringLiteral("AV: Aoki–Velloso · DQ: Décourt–Quaresma · Rp: ponta · Rl: fuste (atrito lateral) · "
                       "Padm: carga admissível"),
        MIUDO);
    return fim - 24;
}

double EstimativaPDF::_grafico(Canvas& c, Estado& e, double y) const {
    if (calculo_.pontas.empty()) return y;
    constexpr double ALTURA = 250;
    // A page is turned when y is under 338. At exactly 338 the legend falls at 36, below PISO but
    // still above the footer rule at 30; adding anything under the chart means raising the 30 kept
    // here.
    if (y - ALTURA - 30 < PISO) y = _nova_pagina(c, e) - 4;
    c.draw_text(M, y - 4, QStringLiteral("Carga admissível × profundidade da ponta"), SECAO);
    const double topo = y - 20, base = topo - ALTURA;
    // Soil column at the left, then the chart.
    constexpr double X_SOLO = M + 24, L_SOLO = 26;
    const double x0 = X_SOLO + L_SOLO + 40, x1 = DIREITA - 10;
    double prof_max = 0, carga_max = 0;
    for (const auto& p : calculo_.pontas) {
        // The scale reaches one metre past the deepest tip, so its point does not sit on the lower
        // frame. The load scale takes the larger of both methods, since they share one axis.
        prof_max = std::max(prof_max, p.profundidade + 1);
        for (const auto& r : {p.aoki_velloso, p.decourt_quaresma})
            if (r) carga_max = std::max(carga_max, r->padm);
    }
    // Without a positive load the logarithm and the division in px would have no valid value.
    if (carga_max <= 0) carga_max = 1;
    // A round scale: 1, 2 or 5 times a power of ten per division, five divisions or so.
    const double bruto = carga_max / 5, potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    // For a largest load of 830 the raw step is 166 and the power 100; 1 × 100 is too small, 2 ×
    // 100 is enough, so the step is 200 and the axis ends at 1000. The next factor is at most 2.5
    // times the one before, which keeps the axis between three and five divisions.
    double passo = potencia;
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (f * potencia >= bruto) {
            passo = f * potencia;
            break;
        }
    const double carga_fim = std::ceil(carga_max / passo) * passo;
    // Depth grows downwards while the canvas y grows upwards, so depth 0 lies at topo and prof_max
    // at base. The points, the grid and the soil column all go through this, which keeps them
    // level with one another.
    auto py = [&](double d) { return topo - d / prof_max * ALTURA; };
    auto px = [&](double q) { return x0 + q / carga_fim * (x1 - x0); };

    for (const auto& cam : intervalos::camadas(furo_, prof_max)) {
        // Layers are cut to the depth shown, and one lying wholly outside shrinks to nothing and
        // is skipped. The rectangle starts at its lower edge: with prof_max 10, a layer from 2 to
        // 5 m starts 125 below topo and is 75 high.
        const double a = std::clamp(cam.topo, 0.0, prof_max), b = std::clamp(cam.base, 0.0, prof_max);
        if (b <= a) continue;
        c.set_fill_color(cam.padrao.cor);
        c.rect(X_SOLO, py(b), L_SOLO, py(a) - py(b), false, true);
    }
    c.set_stroke_color(COLOR_TEXT);
    c.set_line_width(0.6);
    c.rect(X_SOLO, base, L_SOLO, ALTURA, true, false);
    c.draw_text(X_SOLO + L_SOLO / 2, topo + 4, QStringLiteral("Solo"), EIXO, Align::Centre);

    // Grid and axes.
    c.set_stroke_color(COLOR_BORDER);
    c.set_line_width(0.3);
    // The step is added up in floating point, so the tiny margin keeps the last line at carga_fim
    // from being lost to rounding.
    for (double q = 0; q <= carga_fim + 1e-9; q += passo) {
        c.line(px(q), base, px(q), topo);
        c.draw_text(px(q), base - 9, num_br(q, 0), EIXO, Align::Centre);
    }
    // Wider steps for deeper holes keep the labels apart: a scale of 16 m is marked every 2 m, one
    // of 30 m every 5 m.
    const int passo_prof = prof_max > 25 ? 5 : (prof_max > 10 ? 2 : 1);
    for (int d = 0; d <= int(prof_max); d += passo_prof) {
        c.line(x0, py(d), x1, py(d));
        c.draw_text(X_SOLO - 4, py(d) - 2, QString::number(d), EIXO, Align::Right);
    }
    c.set_stroke_color(COLOR_TEXT);
    c.set_line_width(0.7);
    c.rect(x0, base, x1 - x0, ALTURA, true, false);
    c.draw_text((x0 + x1) / 2, base - 19, QStringLiteral("Padm (kN)"), EIXO, Align::Centre);
    c.draw_text(M, topo + 4, QStringLiteral("Prof. (m)"), EIXO, Align::Left);

    // One pass per method, the first solid and the second dashed so they differ in a
    // black-and-white print too. A depth without a result is left out, and the line joins its
    // neighbours across the gap.
    for (const auto& [cor, av] : {std::pair{COR_AV, true}, std::pair{COR_DQ, false}}) {
        std::vector<QPointF> pontos;
        for (const auto& p : calculo_.pontas) {
            const auto& r = av ? p.aoki_velloso : p.decourt_quaresma;
            if (!r) continue;
            pontos.emplace_back(px(r->padm), py(p.profundidade));
        }
        c.set_stroke_color(cor);
        c.set_line_width(1.2);
        if (!av) c.set_dash(3, 2);
        // A line needs two points; a single one still shows as a dot. The dash is cleared before
        // the dots and the next drawing because it stays set on the canvas.
        if (pontos.size() > 1) c.polyline(pontos);
        c.clear_dash();
        c.set_fill_color(cor);
        for (const auto& q : pontos) c.circle(q.x(), q.y(), 1.6, false, true);
    }
    // Legend under the chart.
    const double yl = base - 32;
    c.set_stroke_color(COR_AV);
    c.set_line_width(1.2);
    c.line(x0, yl + 2.5, x0 + 18, yl + 2.5);
    c.draw_text(x0 + 22, yl, QStringLiteral("Aoki–Velloso"), EIXO);
    c.set_stroke_color(COR_DQ);
    c.set_dash(3, 2);
    c.line(x0 + 110, yl + 2.5, x0 + 128, yl + 2.5);
    c.clear_dash();
    c.draw_text(x0 + 132, yl, QStringLiteral("Décourt–Quaresma"), EIXO);
    return yl - 16;
}

double EstimativaPDF::_notas(Canvas& c, Estado& e, double y) const {
    QStringList notas = {
        NOTA,
        QStringLiteral(
            "Aoki–Velloso (1975) com os fatores F1 e F2 de Cintra e Aoki (2010); Padm = (Rp + Rl)/2, "
            "fator de segurança global da ABNT NBR 6122:2019 (6.2.1.2.1)."),
        QStringLiteral(
            "Décourt–Quaresma (1978), com a expressão do fuste e os limites de N de Décourt (1982) e os "
            "α e β de Décourt (1996); Padm = menor de Rp/4 + Rl/1,3 e (Rp + Rl)/2."),
        QStringLiteral(
            "N-SPT usado como medido, sem correção de energia; recusa ou ensaio parcial conta 50; N "
            "limitado a 50. Cada ensaio representa o metro abaixo dele; a ponta fica no solo desse "
            "metro."),
        QStringLiteral(
            "Rp e Rl são mostrados separadamente: o limite da parcela de ponta de estacas escavadas "
            "(ABNT NBR 6122) não é aplicado nesta estimativa."),
        QStringLiteral(
            "Aterro, solo orgânico e rocha não contribuem com atrito lateral nem recebem a ponta."),
    };
    // The added notes follow the pile type and, below, whether the calculation applied an
    // adjustment, so they explain only what this estimate contains.
    if (pedido_.tipo == estacas::Tipo::HeliceContinua || pedido_.tipo == estacas::Tipo::Raiz)
        notas << QStringLiteral(
            "Para hélice contínua e raiz, N do fuste limitado entre 3 e 15 por convenção "
            "desta estimativa; α e β indicativos segundo Décourt (1996).");
    else if (pedido_.tipo == estacas::Tipo::Escavada || pedido_.tipo == estacas::Tipo::EscavadaBentonita)
        notas << QStringLiteral("Valores de β das estacas escavadas indicativos segundo Décourt (1996).");
    if (!calculo_.ajustados.isEmpty())
        notas << QStringLiteral(
            "Coeficientes ajustados pelo engenheiro para esta obra estão indicados na tabela.");
    // Keeps the heading from standing alone at the foot of a page: it needs 40 free above PISO.
    if (y - 40 < PISO) y = _nova_pagina(c, e) - 4;
    c.draw_text(M, y - 4, QStringLiteral("Notas"), SECAO);
    y -= 16;
    for (const QString& n : notas) {
        const QStringList linhas =
            caber::quebrar(QStringLiteral("• ") + n, NOTA_ESTILO.font, NOTA_ESTILO.size, CW);
        // A note is moved whole to the next page rather than split. One of three lines needs 30,
        // so it moves when y is under 88; the heading is not repeated there.
        if (y - 10.0 * linhas.size() < PISO) y = _nova_pagina(c, e) - 4;
        for (const QString& l : linhas) {
            c.draw_text(M, y, l, NOTA_ESTILO);
            y -= 10;
        }
        y -= 2;
    }
    return y - 8;
}

void EstimativaPDF::_assinatura(Canvas& c, Estado& e, double y) const {
    // The signing line goes 36 below y, so at the lowest y accepted, 108, it lies at 72, leaving
    // 14 above PISO for the name and role. Turning the page here updates the count that desenhar
    // uses for the last footer.
    if (y - 50 < PISO) y = _nova_pagina(c, e) - 20;
    const auto& rt = projeto_.responsavel;
    blocos::Assinatura a;
    a.nome = uma_linha(rt.nome).isEmpty() ? QStringLiteral("Responsável Técnico") : uma_linha(rt.nome);
    // Blank parts are left out before joining, so a missing profession or registration leaves no
    // stray dash.
    QStringList papel;
    if (!uma_linha(rt.profissao).isEmpty()) papel << uma_linha(rt.profissao);
    if (!uma_linha(rt.registro).isEmpty()) papel << uma_linha(rt.registro);
    a.papel = papel.join(QStringLiteral(" — "));
    a.cor_linha = COLOR_TEXT;
    a.estilo_nome = VALOR;
    a.estilo_papel = ROTULO;
    const double largura = 220;
    blocos::assinatura(c, PW / 2 - largura / 2, y - 36, largura, a);
}

}  // namespace taludex::estacas_pdf
