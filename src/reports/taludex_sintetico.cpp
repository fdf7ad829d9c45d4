// The synthetic report of a whole work.
#include "reports/taludex_sintetico.h"

#include <QStringList>

#include <algorithm>
#include <array>

#include "core/taludex_config.h"
#include "core/taludex_nomes.h"
#include "geotech/taludex_calc.h"
#include "geotech/taludex_intervalos.h"
#include "pdf/taludex_canvas.h"
#include "pdf/taludex_pdf_util.h"
#include "reports/taludex_blocos.h"
#include "pdf/taludex_caber.h"
#include "reports/taludex_capa_pdf.h"

namespace taludex::sintetico {

namespace {

using namespace taludex::config;
using pdf::Align;
using pdf::Canvas;
using pdf::Font;

// Lengths are in points and y grows upwards: drawing starts near PH and each block subtracts what
// it used, so a smaller y is further down the sheet.
constexpr double PW = pdf::A4_WIDTH;
constexpr double PH = pdf::A4_HEIGHT;
constexpr double M = 34;
constexpr double CW = PW - 2 * M;  // 527.2756
constexpr double DIREITA = M + CW;
constexpr double H_CABECALHO = 56;
constexpr double CAIXA_REF = 104;
constexpr double LINHA_QUADRO = 15;
constexpr double CABECA_QUADRO = 16;
constexpr double LINHA_CAMADA = 11;
constexpr double X_CLASSIF = M + 62;
// Shared by the normal, warning and depth styles, so the table's cells and the layers' depths and
// descriptions keep one size.
constexpr double TAM_CELULA = 7.6;
// A borehole with this many layers may be split over pages.
constexpr int CAMADAS_SEM_QUEBRA = 24;

const QString BRANCO = QStringLiteral("#FFFFFF");
const QString TRACO = QStringLiteral("—");

// The text styles of the report (those in the company's colour are made with
// the document).
const pdf::TextStyle SECAO = pdf::text_style(Font::HelveticaBold, 10, COLOR_TEXT);
const pdf::TextStyle SUBTITULO = pdf::text_style(Font::HelveticaBold, 10.5, COLOR_TEXT);
const pdf::TextStyle DATA = pdf::text_style(Font::Helvetica, 8, COLOR_TEXT);
const pdf::TextStyle MIUDO = pdf::text_style(Font::Helvetica, 7, COLOR_MUTED);
const pdf::TextStyle ROTULO = pdf::text_style(Font::Helvetica, 7.5, COLOR_MUTED);
const pdf::TextStyle VALOR = pdf::text_style(Font::HelveticaBold, 8, COLOR_TEXT);
const pdf::TextStyle CABECA = pdf::text_style(Font::HelveticaBold, 7.5, BRANCO);
const pdf::TextStyle CELULA = pdf::text_style(Font::Helvetica, TAM_CELULA, COLOR_TEXT);
const pdf::TextStyle CELULA_AVISO = pdf::text_style(Font::Helvetica, TAM_CELULA, COLOR_WARNING);
const pdf::TextStyle PROFUNDIDADE = pdf::text_style(Font::Helvetica, TAM_CELULA, COLOR_MUTED);
const pdf::TextStyle SEM_CAMADAS = pdf::text_style(Font::HelveticaOblique, 7.6, COLOR_MUTED);
const pdf::TextStyle OBSERVACAO = pdf::text_style(Font::HelveticaOblique, 7.2, COLOR_MUTED);

// Left edge and width on the page, in points; the band of titles and the rows below it both read
// them, which keeps the two aligned.
struct Coluna {
    QString titulo;
    double x, w;
};

// The given widths scaled together to fill the content width.
const std::array<Coluna, 7>& colunas() {
    // Built on the first call and kept. Each column starts where the previous one ended, so the
    // order of this list is the order on the page, and _quadro must supply its texts in the same
    // order.
    static const std::array<Coluna, 7> cols = [] {
        const std::pair<const char*, double> dadas[] = {{"Furo", 52},
                                                        {"Período", 92},
                                                        {"Prof. final", 58},
                                                        {"N.A. (m)", 52},
                                                        {"N-SPT mín/méd/máx", 108},
                                                        {"Camadas", 50},
                                                        {"Status", 62}};
        std::array<Coluna, 7> r;
        double x = M;
        for (int i = 0; i < 7; ++i) {
            // The widths given add up to 474, hence the divisor: changing one means changing it
            // too, or the row no longer ends at the right margin. The first column, 52, becomes 52
            // * 527.2756 / 474, about 57.8 points.
            const double w = dadas[i].second * CW / 474.0;
            r[i] = {QString::fromUtf8(dadas[i].first), x, w};
            x += w;
        }
        return r;
    }();
    return cols;
}

// Rows and lines are drawn on a single baseline, so breaks and tabs typed in a field become
// spaces. The replacement is one for one: a CR LF pair leaves two spaces.
QString uma_linha(const QString& s) {
    QString t = s;
    for (QChar& ch : t)
        if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
    return t;
}

// With only one of the dates filled in, that date stands alone without the joining word; with
// neither, a dash is printed.
QString periodo(const models::Furo& f) {
    QStringList p;
    if (!f.data_inicio.trimmed().isEmpty()) p << f.data_inicio.trimmed();
    if (!f.data_termino.trimmed().isEmpty()) p << f.data_termino.trimmed();
    return p.isEmpty() ? TRACO : p.join(QStringLiteral(" a "));
}

QString nivel_agua(const models::Furo& f) {
    // A borehole without an initial reading prints the same word as one flagged absent; the test
    // also guards the dereference below.
    if (f.na_ausente || !f.na_inicial) return QStringLiteral("Ausente");
    return num_br(*f.na_inicial);
}

QString nspt_texto(const models::Furo& f) {
    const auto e = _nspt_stats(f);
    if (!e) return TRACO;
    return QString::number(e->minimo) + QStringLiteral(" / ") + num_br(e->media, 1) + QStringLiteral(" / ") +
           QString::number(e->maximo);
}

void celula(Canvas& c, const Coluna& col, double y, const QString& texto, const pdf::TextStyle& estilo) {
    caber::celula(c, col.x, col.w, y, uma_linha(texto), estilo, Align::Centre);
}

// The room a borehole's synthesis block asks for before it starts: the whole
// block when it is kept on one page, else its title and first line.
double espaco_do_bloco(size_t camadas, bool com_obs) {
    if (camadas >= size_t(CAMADAS_SEM_QUEBRA)) return 18 + LINHA_CAMADA;
    return 26 + LINHA_CAMADA * std::max<size_t>(camadas, 1) + (com_obs ? 14 : 0);
}

}  // namespace

// Samples for which calc::n_spt gives no value are left out of the mean instead of counting as
// zero. The first value seeds both extremes, so the result exists exactly when n is at least 1 and
// the division at the end is never by zero. Values 4, 9 and 11 give 4, 8 and 11; with no value at
// all the result is empty and the table shows a dash.
std::optional<EstatisticaNspt> _nspt_stats(const models::Furo& furo) {
    std::optional<EstatisticaNspt> e;
    double soma = 0;
    int n = 0;
    for (const auto& a : furo.amostras) {
        const auto v = calc::n_spt(a);
        if (!v) continue;
        if (!e) e = EstatisticaNspt{*v, 0, *v};
        e->minimo = std::min(e->minimo, *v);
        e->maximo = std::max(e->maximo, *v);
        soma += *v;
        ++n;
    }
    if (e) e->media = soma / n;
    return e;
}

QString cor_destaque(const models::Empresa& empresa) {
    return capa::cor_valida(empresa.cor_primaria, BRAND_DEEP_BLUE);
}

// Keeps letters and digits of any script, hyphens and underscores, and drops the rest, spaces
// included. The slash is turned into a hyphen first, so that "12/2024" becomes "12-2024" and not
// "122024". A reference that is empty, or of which nothing survives, gives "obra".
QString nome_arquivo(const models::Contrato& contrato) {
    QString ref = contrato.referencia.isEmpty() ? QStringLiteral("obra") : contrato.referencia;
    ref.replace('/', '-');
    QString limpo;
    for (qsizetype i = 0; i < ref.size(); ++i) {
        const QChar ch = ref.at(i);
        // A character outside the basic plane takes two QChars, and neither half counts as a
        // letter by itself. The pair is judged as one code point and kept or dropped whole; the
        // extra increment steps over its second half.
        if (ch.isHighSurrogate() && i + 1 < ref.size()) {
            const char32_t u = QChar::surrogateToUcs4(ch, ref.at(i + 1));
            if (QChar::isLetterOrNumber(u)) limpo += ref.mid(i, 2);
            ++i;
            continue;
        }
        if (ch.isLetterOrNumber() || ch == '-' || ch == '_') limpo += ch;
    }
    if (limpo.isEmpty()) limpo = QStringLiteral("obra");
    return nomes::componente_seguro(QStringLiteral("Relatorio_Sintetico_") + limpo + QStringLiteral(".pdf"));
}

// --- the document ------------------------------------------------------------

struct RelatorioSintetico::Estado {
    // Number of the page being drawn; 0 means none has been started. It travels by reference
    // through the drawing methods, which are const, so each call of desenhar counts from the start
    // again.
    int pagina = 0;
};

// The company colour is resolved once here, so the header, the table's band and the borehole
// titles all use the same one.
RelatorioSintetico::RelatorioSintetico(const models::Projeto& projeto, QDate data)
    : projeto_(projeto), data_(data), destaque_(cor_destaque(projeto.empresa)) {}

QString RelatorioSintetico::nome_arquivo() const {
    return sintetico::nome_arquivo(projeto_.contrato);
}

void RelatorioSintetico::desenhar(Canvas& c) const {
    Estado e;
    double y = _nova_pagina(c, e);
    y = _identificacao(c, y);
    y = _quadro(c, e, y);
    // The heading goes with the first borehole's block: never alone at a page's foot.
    double primeiro = 0;
    if (!projeto_.furos.empty()) {
        const auto& f = projeto_.furos.front();
        primeiro =
            espaco_do_bloco(intervalos::camadas(f).size(), !uma_linha(f.observacao).trimmed().isEmpty());
    }
    // The second test uses the same measure and limit as _sintese_furos, less the 16 points of the
    // heading, so a first block kept whole does not move to the next page after the heading is
    // drawn. Three layers without a note need 59, so y must be at least 58 + 16 + 59 = 133. The
    // first test sets a minimum of 98 even without boreholes.
    if (y - 40 < M + 24 || y - 16 - primeiro < M + 24) y = _nova_pagina(c, e);
    c.draw_text(M, y - 4, QStringLiteral("Síntese por sondagem"), SECAO);
    y -= 16;
    _sintese_furos(c, e, y);
    // _nova_pagina closes only the page before the one it opens, so the last page gets its footer
    // and is ended here.
    _rodape(c, e.pagina);
    c.show_page();
}

double RelatorioSintetico::_nova_pagina(Canvas& c, Estado& e) const {
    // Nothing to close before the first page. From then on the footer must come before show_page,
    // which ends the sheet it belongs to. The value returned is where content may start under the
    // new header, and callers must replace their y with it.
    if (e.pagina > 0) {
        _rodape(c, e.pagina);
        c.show_page();
    }
    ++e.pagina;
    return _header(c);
}

double cabecalho(Canvas& c, const models::Projeto& projeto, const QString& titulo, QDate data,
                 const QString& destaque) {
    return cabecalho(c, projeto.empresa, projeto.contrato, titulo, data, destaque,
                     uma_linha(projeto.empresa.contato).trimmed());
}

double cabecalho(Canvas& c, const models::Empresa& empresa, const models::Contrato& contrato,
                 const QString& titulo, QDate data, const QString& destaque, const QString& linha) {
    const double y0 = PH - M - H_CABECALHO;  // 751.8898
    blocos::Moldura m;
    m.altura = H_CABECALHO;
    m.largura_caixa = CAIXA_REF;
    m.cor = COLOR_TEXT;
    m.base_referencia = 39;
    m.base_nome = 37;
    m.estilo_referencia = pdf::text_style(Font::HelveticaBold, 11, destaque);
    m.estilo_caixa = DATA;
    m.estilo_nome = pdf::text_style(Font::HelveticaBold, 14, destaque);
    m.estilo_titulo = SUBTITULO;
    m.estilo_contato = MIUDO;
    // Texts keep clear of the reference box.
    const QString ref = uma_linha(contrato.referencia).trimmed();
    const QString nome = uma_linha(empresa.nome).trimmed();
    // These values are matched by position and the first five are all strings, so two swapped ones
    // would still compile: reference, date, company, title, contact line, then the logo's path.
    blocos::moldura(c, M, y0, CW, m,
                    {ref.isEmpty() ? TRACO : ref, data.toString(QStringLiteral("dd/MM/yyyy")),
                     nome.isEmpty() ? APP_NAME : nome, titulo, linha, empresa.logo_path});
    // The first free height below the header: 751.8898 - 10 = 741.8898 on every page.
    return y0 - 10;
}

double RelatorioSintetico::_header(Canvas& c) const {
    return cabecalho(c, projeto_, QStringLiteral("Relatório Sintético de Sondagens"), data_, destaque_);
}

void RelatorioSintetico::_rodape(Canvas& c, int pagina) const {
    const auto& rt = projeto_.responsavel;
    const QString pag = blocos::rotulo_folha(c) + QLatin1Char(' ') + QString::number(pagina);
    // The page label goes first because the engineer's line gets only the width it leaves, less a
    // gap of 12. Both sit below the rule at 30, and content stops well above that.
    c.draw_text(DIREITA, 20, pag, MIUDO, Align::Right);
    const QString nome = uma_linha(rt.nome).trimmed();
    if (!nome.isEmpty()) {
        QString t = QStringLiteral("Resp. Técnico: ") + nome;
        const QString reg = uma_linha(rt.registro).trimmed();
        if (!reg.isEmpty()) t += QStringLiteral(" — ") + reg;
        const double livre = CW - Canvas::string_width(pag, MIUDO) - 12;
        caber::escrever(c, M, 20, livre, t, MIUDO, Align::Left);
    }
    c.set_stroke_color(COLOR_BORDER);
    c.set_line_width(0.6);
    c.line(M, 30, DIREITA, 30);
}

double RelatorioSintetico::_identificacao(Canvas& c, double y) const {
    const auto& k = projeto_.contrato;
    QStringList municipio;
    if (!k.municipio.trimmed().isEmpty()) municipio << k.municipio;
    if (!k.uf.trimmed().isEmpty()) municipio << k.uf;
    const std::pair<QString, QString> candidatos[] = {
        {QStringLiteral("Cliente"), k.cliente},
        {QStringLiteral("Obra"), k.obra},
        {QStringLiteral("Local"), k.local},
        {QStringLiteral("Município"), municipio.join(QStringLiteral(" / "))},
        {QStringLiteral("CEP"), k.cep},
    };
    std::vector<std::pair<QString, QString>> pares;
    for (const auto& p : candidatos)
        if (!p.second.trimmed().isEmpty()) pares.push_back(p);
    // With no field filled in, no box is drawn and the table moves up into its place.
    if (pares.empty()) return y;

    // Each field present takes 13 points, so the box shrinks with what is missing. All five give
    // 75, with baselines from 11 to 63 below the top edge.
    const double altura = 10 + 13.0 * pares.size();
    c.set_stroke_color(COLOR_TEXT);
    c.set_line_width(0.9);
    c.rect(M, y - altura, CW, altura, true, false);
    for (size_t i = 0; i < pares.size(); ++i) {
        const double base = y - 11 - 13.0 * i;
        c.draw_text(M + 8, base, pares[i].first + QStringLiteral(":"), ROTULO);
        caber::escrever(c, M + 62, base, CW - 62 - 8, uma_linha(pares[i].second), VALOR, Align::Left);
    }
    return y - altura - 12;
}

// Returns the bottom of the band, where the first row begins. It is called again after each page
// break, so the titles head every page of the table.
double RelatorioSintetico::_cabeca_quadro(Canvas& c, double y) const {
    c.set_fill_color(destaque_);
    c.rect(M, y - CABECA_QUADRO, CW, CABECA_QUADRO, false, true);
    for (const auto& col : colunas())
        caber::celula(c, col.x, col.w, y - CABECA_QUADRO + 5, col.titulo, CABECA, Align::Centre);
    return y - CABECA_QUADRO;
}

double RelatorioSintetico::_quadro(Canvas& c, Estado& e, double y) const {
    c.draw_text(M, y - 4, QStringLiteral("Quadro-resumo das sondagens"), SECAO);
    y -= 14;
    y = _cabeca_quadro(c, y);
    const auto& cols = colunas();
    for (const auto& f : projeto_.furos) {
        // The limit is checked before the row is drawn, so a row is never split. A continued page
        // starts its rows at about 721.9 and holds 43 of them above the limit of 64.
        if (y - LINHA_QUADRO < M + 30) y = _cabeca_quadro(c, _nova_pagina(c, e) - 4);
        c.set_stroke_color(COLOR_BORDER);
        c.set_line_width(0.5);
        c.rect(M, y - LINHA_QUADRO, CW, LINHA_QUADRO, true, false);
        const double base = y - LINHA_QUADRO + 4;
        // One text for each entry of colunas(), in its order; the last is the status, the cell
        // that takes the warning colour for a draft.
        const QString textos[] = {f.nome(),
                                  periodo(f),
                                  metros_br(calc::profundidade_final(f)),
                                  nivel_agua(f),
                                  nspt_texto(f),
                                  QString::number(f.camadas.size()),
                                  f.rascunho ? QStringLiteral("Rascunho") : QStringLiteral("Completa")};
        for (int i = 0; i < 7; ++i)
            celula(c, cols[size_t(i)], base, textos[i], i == 6 && f.rascunho ? CELULA_AVISO : CELULA);
        y -= LINHA_QUADRO;
    }
    return y - 14;
}

double RelatorioSintetico::_sintese_furos(Canvas& c, Estado& e, double y) const {
    constexpr double PISO = M + 20;  // 54
    for (const auto& f : projeto_.furos) {
        const auto camadas = intervalos::camadas(f);
        const QString obs = uma_linha(f.observacao).trimmed();

        // A block below the limit of layers moves whole to a new page when it does not fit; the
        // largest, 23 layers and a note, asks for 293 points, which a fresh page holds. The page
        // checks further down therefore act only on longer boreholes.
        if (y - espaco_do_bloco(camadas.size(), !obs.isEmpty()) < M + 24 &&
            camadas.size() < CAMADAS_SEM_QUEBRA)
            y = _nova_pagina(c, e);

        QString titulo = f.nome();
        if (f.rascunho) titulo += QStringLiteral("  (rascunho — dados em preenchimento)");
        // The driving system at the line's end: manual and mechanised results differ.
        const QString sistema = QStringLiteral("Sistema: ") + models::texto_sistema(f);
        c.draw_text(DIREITA, y - 6, sistema, ROTULO, Align::Right);
        caber::escrever(c, M, y - 6, CW - Canvas::string_width(sistema, ROTULO) - 12, titulo,
                        pdf::text_style(Font::HelveticaBold, 9.5, destaque_), Align::Left);
        y -= 18;

        if (camadas.empty()) {
            c.draw_text(M + 6, y - 4, QStringLiteral("Sem camadas classificadas."), SEM_CAMADAS);
            y -= LINHA_CAMADA;
        }
        for (const intervalos::Intervalo& cam : camadas) {
            // A long borehole goes on straight under the new header, without its title being
            // repeated.
            if (y - LINHA_CAMADA < PISO) y = _nova_pagina(c, e);
            caber::escrever(c, M + 6, y - 4, X_CLASSIF - M - 6 - 3, metros_br(cam.topo), PROFUNDIDADE,
                            Align::Left);
            const QString classif = uma_linha(cam.descricao).trimmed();
            if (!classif.isEmpty()) {
                // The count cut keeps the borehole log's length; a text that is
                // still too wide (capitals, wide letters) shrinks, then is cut
                // at the page edge.
                const QString curto = caber::cortar_caracteres(classif, 118, 115);
                // The same slack is taken off the left edge and added to the width, so the cell
                // still ends exactly at the right margin.
                caber::celula(c, X_CLASSIF - caber::FOLGA, DIREITA - X_CLASSIF + caber::FOLGA, y - 4, curto,
                              CELULA, Align::Left);
            }
            y -= LINHA_CAMADA;
        }
        if (!obs.isEmpty()) {
            if (y - 12 < PISO) y = _nova_pagina(c, e);
            const QString curto = caber::cortar_caracteres(obs, 130, 127);
            // The label is added after the cut, so it does not count towards the note's length.
            caber::escrever(c, M + 6, y - 4, DIREITA - M - 6, QStringLiteral("Obs.: ") + curto, OBSERVACAO,
                            Align::Left);
            y -= 12;
        }
        y -= 8;
    }
    return y;
}

std::filesystem::path gerar_sintetico(const models::Projeto& projeto,
                                      const std::optional<std::filesystem::path>& saida) {
    return documento::gravar(RelatorioSintetico(projeto), saida);
}

std::optional<documento::Documento::Metadados> RelatorioSintetico::metadados() const {
    // The reference goes in as typed, unlike in the file name, where characters are replaced or
    // dropped.
    return Metadados{QStringLiteral("Relatório Sintético - ") + projeto_.contrato.referencia,
                     projeto_.empresa.nome};
}

}  // namespace taludex::sintetico
