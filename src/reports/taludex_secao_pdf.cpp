/*
 * Turns a geotechnical cross-section into PDF pages and decides beforehand whether it can be
 * drawn. The PerfilPDF constructor filters and validates the mixed boreholes, assembles the
 * profile, lays it out and throws when it does not fit, so the drawing methods only read the
 * members it leaves behind. Drawing goes sheet by sheet: the section through a PintorPDF on the
 * canvas, then the legend box and the title block along the foot. When the box cannot list every
 * unit legibly, extra legend sheets follow, and the page numbers, the pointer in the box and the
 * title block must agree on how many there are.
 */
#include "taludex_secao_pdf.h"

#include <QFileInfo>

#include <stdexcept>

#include "core/taludex_nomes.h"
#include "pdf/taludex_caber.h"
#include "pdf/taludex_canvas.h"
#include "pdf/taludex_pdf_util.h"
#include "reports/taludex_mista_pdf.h"
#include "reports/taludex_sintetico.h"

namespace taludex::secao_pdf {

using pdf::Align;
using pdf::Canvas;
using pdf::Font;
using secao_desenho::Traco;

namespace {

const QString COR_TEXTO = QStringLiteral("#263238");
const QString COR_ROTULO = QStringLiteral("#607D8B");
const QString COR_MOLDURA = QStringLiteral("#37474F");
using secao_desenho::BLOCO;
using secao_desenho::MARGEM;
// Fixed on both sheet sizes: the legend box takes whatever width is left.
constexpr double LARGURA_CARIMBO = 430.0;

// Closes the outline, so callers need not repeat the first point. The index test makes the first
// point a move and the others lines.
pdf::Path caminho(const std::vector<QPointF>& q) {
    pdf::Path p;
    for (std::size_t i = 0; i < q.size(); ++i)
        i == 0 ? p.move_to(q[i].x(), q[i].y()) : p.line_to(q[i].x(), q[i].y());
    p.close();
    return p;
}

// False for an empty path, a missing file or a folder, so a lost logo or signature is left out
// instead of stopping the page.
bool existe(const QString& arquivo) {
    return !arquivo.isEmpty() && QFileInfo(arquivo).isFile();
}

}  // namespace

// Fewer than two points draw nothing. Colour and width stay set on the canvas afterwards, so code
// that strokes directly has to set its own.
void PintorPDF::polilinha(const std::vector<QPointF>& pontos, const Traco& t) {
    if (pontos.size() < 2) return;
    c_.set_stroke_color(t.cor);
    c_.set_line_width(t.espessura);
    if (t.tracejado)
        c_.set_dash(3, 2);
    else
        c_.clear_dash();
    if (pontos.size() == 2)
        c_.line(pontos[0].x(), pontos[0].y(), pontos[1].x(), pontos[1].y());
    else
        c_.polyline(pontos);
    // The dash is canvas state too: left on, it would carry over to the next frame or rule stroked
    // directly on the canvas.
    c_.clear_dash();
}

// Fills the bounding box with the pattern and lets the clip cut it to the polygon. Outlines of
// fewer than three points, or with no width or height, have no area and are skipped.
void PintorPDF::hachura(const std::vector<QPointF>& q, const config::PadraoGeologico& padrao, double forca) {
    if (q.size() < 3) return;
    const pdf::Path p = caminho(q);
    const QRectF b = p.bounds();
    if (b.width() <= 0 || b.height() <= 0) return;
    // The clip set next must end with this polygon, or everything drawn later would be cut to it;
    // the saved state covers the rest of the method.
    pdf::SavedState s(c_);
    c_.clip_path(p);
    pdf::hatch_rect(c_, b.x(), b.y(), b.width(), b.height(), padrao.cor, padrao.hachura());
    // Lightens by laying white over the finished hatch: a `forca` of 0.4 gives a veil of 0.6
    // opacity. The veil reaches one point beyond the bounds so that no edge is missed; the clip
    // trims it.
    if (forca < 1.0) {
        c_.set_fill_color(QStringLiteral("#FFFFFF"), 1.0 - forca);
        c_.rect(b.x() - 1, b.y() - 1, b.width() + 2, b.height() + 2, false, true);
    }
}

// An empty `cor_fundo` means border only: the last argument of rect turns the fill off, so the
// canvas's current fill colour is not used.
void PintorPDF::retangulo(const QRectF& r, const QString& cor_fundo, const Traco& borda) {
    if (!cor_fundo.isEmpty()) c_.set_fill_color(cor_fundo);
    c_.set_stroke_color(borda.cor);
    c_.set_line_width(borda.espessura);
    if (borda.tracejado) c_.set_dash(3, 2);
    c_.rect(r.x(), r.y(), r.width(), r.height(), true, !cor_fundo.isEmpty());
    c_.clear_dash();
}

void PintorPDF::texto(QPointF base, const QString& t, double tamanho, bool negrito, Align a,
                      const QString& cor) {
    c_.draw_text(base.x(), base.y(), t,
                 pdf::text_style(negrito ? Font::HelveticaBold : Font::Helvetica, tamanho, cor), a);
}

// Pushes a canvas state that fim_recorte pops, so the two must be called in pairs. Colours and
// line widths set in between are undone along with the clip.
void PintorPDF::recorte(const QRectF& r) {
    c_.save_state();
    c_.clip_rect(r.x(), r.y(), r.width(), r.height());
}

void PintorPDF::fim_recorte() {
    c_.restore_state();
}

// simplified() trims the name and turns line breaks and runs of spaces into single spaces before
// the file name is built.
QString nome_arquivo(const models::Secao& s) {
    return nomes::componente_seguro(QStringLiteral("Perfil_") + s.nome.simplified() + QStringLiteral(".pdf"));
}

namespace {

// Ignores case and surrounding spaces. Any other text, an empty one included, counts as A3 here,
// in folha and in nome_da_folha.
bool em_a4(const models::Secao& s) {
    return s.folha.trimmed().toUpper() == QLatin1String("A4");
}

}  // namespace

// Page coordinates run upwards, so y() of this rectangle is its lower edge. On a sheet 1190 points
// wide the box runs from 20 to 740, exactly where caixa_carimbo begins.
QRectF caixa_legenda(double largura) {
    return {MARGEM, MARGEM, largura - 2 * MARGEM - LARGURA_CARIMBO, BLOCO};
}

QRectF caixa_carimbo(double largura) {
    return {largura - MARGEM - LARGURA_CARIMBO, MARGEM, LARGURA_CARIMBO, BLOCO};
}

// Landscape: the paper's height is returned as the width.
std::pair<double, double> folha(const models::Secao& s) {
    if (em_a4(s)) return {pdf::A4_HEIGHT, pdf::A4_WIDTH};
    return {pdf::A3_HEIGHT, pdf::A3_WIDTH};
}

namespace {

// A distance along the section as an engineer reads it: kilometres from 10 km.
QString distancia_br(double metros) {
    if (std::abs(metros) >= 10'000.0) return config::num_br(metros / 1000.0, 2) + QStringLiteral(" km");
    return config::metros_br(metros);
}

QString nome_da_folha(const models::Secao& s) {
    return em_a4(s) ? QStringLiteral("A4") : QStringLiteral("A3");
}

}  // namespace

// Reads `folhas_precisas`, not the size of `folhas`, because that list is left empty when the
// limit is passed. Fewer than two columns have no gap to blame and are never refused here.
std::optional<secao::Recusa> folhas_demais(const secao::Perfil& p, const models::Secao& s,
                                           const secao_desenho::Layout& l) {
    if (l.folhas_precisas <= secao_desenho::FOLHAS_MAXIMAS || p.colunas.size() < 2) return std::nullopt;
    // A wildly wrong coordinate can make the count infinite or absurdly long to print, so from 1e9
    // upwards words replace the number.
    const QString quantas = std::isfinite(l.folhas_precisas) && l.folhas_precisas < 1e9
                                ? QStringLiteral("%1 folhas").arg(config::num_br(l.folhas_precisas, 0))
                                : QStringLiteral("incontáveis folhas");
    const QString pedido =
        QStringLiteral("O perfil precisaria de %1 %2 na escala horizontal 1:%3, e o limite é de %4 folhas")
            .arg(quantas, nome_da_folha(s))
            .arg(l.escala_h)
            .arg(secao_desenho::FOLHAS_MAXIMAS);
    // Left empty at the last scale of ESCALAS_H, where there is no smaller one to suggest.
    const QString menor = l.escala_h == secao_desenho::ESCALAS_H.back()
                              ? QString()
                              : QStringLiteral(", escolha uma escala horizontal menor (até 1:%1)")
                                    .arg(secao_desenho::ESCALAS_H.back());
    // Evenly spaced, it is the number of boreholes that runs so long.
    if (p.uniforme)
        return secao::Recusa{
            QStringLiteral("%1: são %2 sondagens. Divida a seção em seções com menos sondagens%3.")
                .arg(pedido, QString::number(p.colunas.size()), menor),
            {}};
    // A coordinate typed wrong shows as one gap far wider than the rest.
    std::size_t maior = 1;
    auto vao = [&](std::size_t i) { return std::abs(p.colunas[i].estacao - p.colunas[i - 1].estacao); };
    // `maior` is the index of the column at the right of the gap, starting from the first gap.
    // With stations 0, 30, 60 and 9060 the gaps are 30, 30 and 9000, so it ends at 3 and columns 2
    // and 3 are named. Equal gaps keep the first.
    for (std::size_t i = 2; i < p.colunas.size(); ++i)
        if (vao(i) > vao(maior)) maior = i;
    const QString& a = p.colunas[maior - 1].nome;
    const QString& b = p.colunas[maior].nome;
    const QString distancia = std::isfinite(vao(maior)) && vao(maior) < 1e12
                                  ? QStringLiteral("é de ") + distancia_br(vao(maior))
                                  : QStringLiteral("passa de qualquer medida");
    return secao::Recusa{QStringLiteral("%1: o maior vão, entre %2 e %3, %4. Confira as coordenadas dessas "
                                        "sondagens%5, use colunas “Igualmente espaçadas” ou divida a seção.")
                             .arg(pedido, a, b, distancia, menor),
                         {a, b}};
}

// Checks the height first and hands over to folhas_demais only when the elevations fit, so a
// section failing both ways is told about its height. The refusal carries the names of the
// boreholes to look at.
std::optional<secao::Recusa> nao_cabe(const secao::Perfil& p, const models::Secao& s,
                                      const secao_desenho::Layout& l) {
    using secao_desenho::cota_base_de;
    using secao_desenho::cota_topo_de;
    using secao_desenho::pontos_por_metro;
    // The metres of elevation the whole area holds at a scale.
    auto metros = [](double largura, double altura, int escala) {
        return secao_desenho::area_de(largura, altura).height() / pontos_por_metro(escala);
    };
    // At 1:100 a metre takes about 28.35 points, so an area 600 points high holds some 21.2 m; the
    // message would then promise 21 - 4 = 17 m.
    const double cabem = metros(l.largura, l.altura, l.escala_v);
    // The 1e-9 absorbs floating-point error, so a section that fills the area exactly is not
    // refused.
    if (l.cota_topo - l.cota_base <= cabem + 1e-9 || p.colunas.empty()) return folhas_demais(p, s, l);
    // Anything whose depth (or fall) is up to this fits once its margins are
    // rounded to whole metres.
    const QString ate = QString::number(std::max(0, int(std::floor(cabem + 1e-9)) - 4));
    const QString nome_folha = nome_da_folha(s);
    QString escala = QStringLiteral("na escala vertical 1:%1").arg(l.escala_v);
    if (l.escala_v == secao_desenho::ESCALAS_V.back())
        escala += QStringLiteral(", a mais reduzida do perfil (além dela as colunas ficariam ilegíveis)");
    // Tests the same elevations at the same vertical scale on the larger sheet, so A3 is suggested
    // only where it would solve the height.
    const bool a3_serve =
        em_a4(s) && l.cota_topo - l.cota_base <= metros(pdf::A3_HEIGHT, pdf::A3_WIDTH, l.escala_v) + 1e-9;
    const QString saida = a3_serve ? QStringLiteral(" Escolha a folha A3.") : QString();
    // The deepest column alone, when it is what does not fit.
    const secao::Coluna* funda = &p.colunas.front();
    // A column's height including the margins of the drawn elevations, to be compared with `cabem`
    // on the same terms as the whole section.
    auto faixa = [](const secao::Coluna& c) { return cota_topo_de(c.cota) - cota_base_de(c.cota_fim()); };
    for (const auto& c : p.colunas)
        if (faixa(c) > faixa(*funda)) funda = &c;
    // A column too tall by itself cannot be helped by dividing the section, so it gets its own
    // message.
    if (faixa(*funda) > cabem + 1e-9) {
        QString quem = QStringLiteral("A sondagem ") + funda->nome;
        // The rotary runs are mentioned only when they are what carries the borehole below the end
        // of its SPT.
        if (funda->misto && funda->profundidade > funda->fim_spt + 1e-9)
            quem += QStringLiteral(", com as manobras rotativas do furo misto ") + funda->misto->nome +
                    QLatin1Char(',');
        return secao::Recusa{
            QStringLiteral(
                "%1 tem %2 de profundidade e não cabe na altura da folha %3: nela cabem sondagens de "
                "até %4 m %5.%6")
                .arg(quem, config::metros_br(funda->profundidade), nome_folha, ate, escala, saida),
            {funda->nome}};
    }
    // Else the fall from the highest collar to the deepest end.
    const secao::Coluna* alta = &p.colunas.front();
    const secao::Coluna* baixa = &p.colunas.front();
    // Each column may fit and the section still fail: collars at 110 and 97 with 15 m each span
    // only 15 m apiece, but from 110 down to 82 there are 28 m.
    for (const auto& c : p.colunas) {
        if (c.cota > alta->cota) alta = &c;
        if (c.cota_fim() < baixa->cota_fim()) baixa = &c;
    }
    return secao::Recusa{
        QStringLiteral(
            "Da boca de %1 (cota %2) ao fim de %3 (cota %4) são %5 de desnível e o perfil não cabe na "
            "altura da folha %6: nela cabem até %7 m %8.%9")
            .arg(alta->nome, config::num_br(alta->cota, 2), baixa->nome, config::num_br(baixa->cota_fim(), 2),
                 config::metros_br(alta->cota - baixa->cota_fim()), nome_folha, ate, escala,
                 saida.isEmpty() ? QStringLiteral(" Divida a seção em seções de menor desnível.") : saida),
        {alta->nome, baixa->nome}};
}

// An empty list keeps the default name, which also avoids calling front() and back() on nothing.
// One borehole appears at both ends of the name.
models::Secao secao_dos_furos(const QStringList& furos) {
    models::Secao s;
    s.furos = furos;
    s.nome = furos.isEmpty() ? s.nome : furos.front() + QStringLiteral(" – ") + furos.back();
    return s;
}

// Throws std::runtime_error with a message for the user when the section cannot be drawn. The body
// must use `secao_`, since the parameter has been moved from.
PerfilPDF::PerfilPDF(const models::Projeto& projeto, models::Secao secao, QDate data,
                     const std::vector<mista::FuroMisto>& mistos)
    : projeto_(projeto), secao_(std::move(secao)), data_(data) {
    // Keeps only the mixed boreholes whose SPT borehole is in this section, so a bad one elsewhere
    // in the project does not block it.
    for (const auto& fm : mistos)
        if (secao_.furos.contains(fm.furo_spt_nome)) mistos_.push_back(fm);
    // A run typed in centimetres would stretch the section past any sheet:
    // refused as the mixed log refuses it.
    for (const auto& fm : mistos_) {
        // Caught only to put the borehole's name in front of the message, which by itself would
        // not say which one failed.
        try {
            mista::validar_profundidades(fm, nullptr);
        } catch (const std::exception& e) {
            throw std::runtime_error(
                (QStringLiteral("Furo misto ") + fm.nome + QStringLiteral(": ") + QString::fromUtf8(e.what()))
                    .toStdString());
        }
    }
    // A result without a profile is taken to carry a refusal, whose message is read unchecked.
    auto r = secao::montar(projeto_, secao_, mistos_);
    if (!r.perfil) throw std::runtime_error(r.recusa->mensagem.toStdString());
    perfil_ = std::move(*r.perfil);
    const auto [w, h] = folha(secao_);
    layout_ = secao_desenho::dispor(perfil_, secao_, w, h);
    // Must follow dispor, whose layout it judges. A section over the sheet limit has an empty
    // `folhas`, and without this check desenhar would produce no drawing sheets for it.
    if (const auto recusa = nao_cabe(perfil_, secao_, layout_))
        throw std::runtime_error(recusa->mensagem.toStdString());
}

QString PerfilPDF::nome_arquivo() const {
    return secao_pdf::nome_arquivo(secao_);
}

std::optional<documento::Documento::Metadados> PerfilPDF::metadados() const {
    return Metadados{TITULO + QStringLiteral(" - ") + secao_.nome, projeto_.empresa.nome};
}

// Each sheet is finished by show_page, so everything belonging to it has to be drawn before that
// call.
void PerfilPDF::desenhar(Canvas& c) const {
    c.set_page_size(layout_.largura, layout_.altura);
    PintorPDF pt(c);
    for (const auto& f : layout_.folhas) {
        // Inside a larger document the bookmark is that document's.
        if (f.numero == 1 && !c.part_of_whole()) c.add_outline(TITULO + QStringLiteral(" — ") + secao_.nome);
        secao_desenho::desenhar(pt, perfil_, layout_, f);
        _legenda(c);
        _carimbo(c, f.numero);
        c.show_page();
    }
    // Runs zero times when the box lists every unit. Numbering continues from the drawing: after 3
    // sheets, the first legend sheet is 4.
    for (int i = 0; i < folhas_de_legenda(); ++i) {
        _folha_de_legenda(c, i);
        _carimbo(c, int(layout_.folhas.size()) + i + 1);
        c.show_page();
    }
}

namespace {

// The legend's box: rows of swatches in columns no narrower than a unit's
// name needs to be read.
constexpr int LINHAS_CAIXA = 6;
constexpr double COLUNA_MINIMA = 120.0, COLUNA_MAXIMA = 160.0, TAMANHO_CAIXA = 6.5;
// A legend sheet: larger swatches in columns across the drawing's place.
constexpr double PASSO_FOLHA = 16.0, TOPO_FOLHA = 56.0;

// The 12 points are the padding, 6 on each side. A box 720 wide gives 708 / 120, hence 5 columns;
// a very narrow one still gives 1.
int colunas_da_caixa(double largura_caixa) {
    return std::max(1, int((largura_caixa - 12) / COLUNA_MINIMA));
}

// Takes off the heading above and the note and boxes below. On a sheet 842 high, 842 - 20 - 56 -
// 132 leaves 634 points, or 39 rows of 16.
int linhas_da_folha(double altura) {
    return std::max(1, int((altura - MARGEM - TOPO_FOLHA - (MARGEM + BLOCO + 12)) / PASSO_FOLHA));
}

// Landscape A4 is exactly A4_HEIGHT wide; the extra point keeps rounding from giving it the third
// column.
int colunas_da_folha(double largura) {
    return largura > pdf::A4_HEIGHT + 1 ? 3 : 2;
}

// The 5 counts the entries _legenda always draws through `simbolo`, apart from the pointer to the
// legend sheets. Adding or removing one there means changing it here, or the columns are sized for
// the wrong number of rows.
int simbolos(const secao::Perfil& p) {
    const bool nao_atingido =
        std::any_of(p.poligonos.begin(), p.poligonos.end(), [](const auto& g) { return g.nao_atingido; });
    return 5 + (nao_atingido ? 1 : 0);
}

// The width of each column of the legend's box when it lists every unit:
// nothing when the units would need columns too narrow to read, or a name
// would be cut.
std::optional<double> coluna_da_caixa(const std::vector<secao_desenho::ItemLegenda>& itens, int n_simbolos,
                                      double largura_caixa) {
    const int n = int(itens.size()) + n_simbolos;
    // Rounds up: 13 units and 5 symbols make 18 entries in 3 columns, and one more unit opens a
    // fourth.
    const int colunas = std::max(1, (n + LINHAS_CAIXA - 1) / LINHAS_CAIXA);
    if (colunas > colunas_da_caixa(largura_caixa)) return std::nullopt;
    const double col_w = std::min(COLUNA_MAXIMA, (largura_caixa - 12) / colunas);
    // A name that comes back changed would not fit whole even at the smallest permitted size. A
    // single one is enough to send all the units to the legend sheets.
    for (const auto& it : itens)
        if (caber::ajustar(it.nome, Font::Helvetica, TAMANHO_CAIXA, col_w - 24,
                           TAMANHO_CAIXA * caber::REDUCAO_MINIMA)
                .texto != it.nome)
            return std::nullopt;
    return col_w;
}

}  // namespace

// Zero means the box lists everything. Otherwise only the units are counted, since the symbols
// stay in the box, and the division rounds up: at 117 to a sheet, 118 units need 2.
int PerfilPDF::folhas_de_legenda() const {
    const auto itens = secao_desenho::legenda(perfil_);
    if (coluna_da_caixa(itens, simbolos(perfil_), caixa_legenda(layout_.largura).width())) return 0;
    const int por_folha = linhas_da_folha(layout_.altura) * colunas_da_folha(layout_.largura);
    return (int(itens.size()) + por_folha - 1) / por_folha;
}

// `indice` counts from 0 and picks a slice of the same list, in the same order, that
// folhas_de_legenda counted; the last sheet takes what remains.
void PerfilPDF::_folha_de_legenda(Canvas& c, int indice) const {
    const auto itens = secao_desenho::legenda(perfil_);
    const int linhas = linhas_da_folha(layout_.altura), colunas = colunas_da_folha(layout_.largura);
    const int por_folha = linhas * colunas;
    const int de = indice * por_folha, ate = std::min(int(itens.size()), de + por_folha);
    const double x0 = MARGEM + 12, topo = layout_.altura - MARGEM - 20;
    const double col_w = (layout_.largura - 2 * x0) / colunas;
    QString titulo = QStringLiteral("LEGENDA DAS UNIDADES");
    if (folhas_de_legenda() > 1)
        titulo += QStringLiteral(" (%1/%2)").arg(indice + 1).arg(folhas_de_legenda());
    caber::escrever(c, x0, topo, layout_.largura - 2 * x0,
                    titulo + QStringLiteral(" — ") + secao_.nome.simplified(),
                    pdf::text_style(Font::HelveticaBold, 11, COR_TEXTO), Align::Left);
    const auto estilo = pdf::text_style(Font::Helvetica, 8, COR_TEXTO);
    for (int i = de; i < ate; ++i) {
        const int k = i - de;
        // Fills a column downwards before starting the next: with 39 rows, k = 40 falls in the
        // second column, second row.
        const double x = x0 + (k / linhas) * col_w, y = topo - TOPO_FOLHA + 20 - (k % linhas) * PASSO_FOLHA;
        const auto& it = itens[std::size_t(i)];
        pdf::hatch_rect(c, x, y - 2, 24, 11, it.padrao.cor, it.padrao.hachura());
        c.set_stroke_color(COR_MOLDURA);
        c.set_line_width(0.4);
        c.rect(x, y - 2, 24, 11);
        // The name starts 30 points in, past the swatch, and stops 12 short of the next column.
        caber::escrever(c, x + 30, y + 1, col_w - 42, it.nome, estilo, Align::Left);
    }
    const auto nota = pdf::text_style(Font::HelveticaOblique, 7, COR_TEXTO);
    caber::escrever(c, x0, MARGEM + BLOCO + 12, layout_.largura - 2 * x0, NOTA, nota, Align::Left);
}

void PerfilPDF::_legenda(Canvas& c) const {
    const QRectF caixa = caixa_legenda(layout_.largura);
    const double x0 = caixa.x(), y0 = caixa.y(), w = caixa.width();
    c.set_stroke_color(COR_MOLDURA);
    c.set_line_width(0.8);
    c.rect(x0, y0, w, BLOCO);
    c.draw_text(x0 + 6, y0 + BLOCO - 11, QStringLiteral("LEGENDA"),
                pdf::text_style(Font::HelveticaBold, 7.5, COR_TEXTO));
    // The units in columns of swatches, then the symbols. A box that cannot
    // list every unit legibly lists the symbols and sends the reader to the
    // legend's own sheets.
    auto itens = secao_desenho::legenda(perfil_);
    // Six rows 11 apart run from y0 + 76 down to y0 + 21, which keeps them clear of the note at y0
    // + 6.
    const double passo_y = 11, topo = y0 + BLOCO - 24;
    const int por_coluna = LINHAS_CAIXA;
    const int n_simbolos = simbolos(perfil_);
    // Recovers the flag from the count, which holds only while simbolos starts from 5.
    const bool nao_atingido = n_simbolos > 5;
    const auto largura_coluna = coluna_da_caixa(itens, n_simbolos, w);
    QString remessa;
    if (!largura_coluna) {
        // These numbers must match the ones desenhar passes to the title block: 3 drawing sheets
        // and 2 legend sheets give 4 to 5.
        const int primeira = int(layout_.folhas.size()) + 1;
        remessa = folhas_de_legenda() > 1
                      ? QStringLiteral("Unidades: legenda nas folhas %1 a %2").arg(primeira).arg(paginas())
                      : QStringLiteral("Unidades: legenda na folha %1").arg(primeira);
        itens.clear();
    }
    // The fallback makes room for the symbols plus the pointer line, rounded up: 5 symbols and the
    // pointer fill one column, 6 symbols need two.
    const double col_w =
        largura_coluna.value_or(std::min(COLUNA_MAXIMA, (w - 12) / ((n_simbolos + por_coluna) / por_coluna)));
    // One running slot shared by units and symbols, so the order of the calls below is the order
    // in the box.
    int k = 0;
    auto posicao = [&](int i) {
        return QPointF(x0 + 6 + (i / por_coluna) * col_w, topo - (i % por_coluna) * passo_y);
    };
    const auto estilo = pdf::text_style(Font::Helvetica, TAMANHO_CAIXA, COR_TEXTO);
    for (const auto& it : itens) {
        const QPointF p = posicao(k++);
        pdf::hatch_rect(c, p.x(), p.y() - 1, 16, 8, it.padrao.cor, it.padrao.hachura());
        c.set_stroke_color(COR_MOLDURA);
        c.set_line_width(0.4);
        c.rect(p.x(), p.y() - 1, 16, 8);
        caber::escrever(c, p.x() + 20, p.y() + 1, col_w - 24, it.nome, estilo, Align::Left);
    }
    PintorPDF pt(c);
    // Takes the next slot and hands its origin to `desenho`, which has the 16 points left of the
    // text to draw in.
    auto simbolo = [&](const QString& texto, const std::function<void(QPointF)>& desenho) {
        const QPointF p = posicao(k++);
        desenho(p);
        caber::escrever(c, p.x() + 20, p.y() + 1, col_w - 24, texto, estilo, Align::Left);
    };
    simbolo(QStringLiteral("Contato interpretado"), [&](QPointF p) {
        pt.polilinha({{p.x(), p.y() + 3}, {p.x() + 16, p.y() + 3}}, {QStringLiteral("#455A64"), 0.5, true});
    });
    simbolo(QStringLiteral("Nível d'água (N.A.)"), [&](QPointF p) {
        pt.nivel_agua({p.x() + 8, p.y() - 1}, 7, QStringLiteral("#1565C0"));
    });
    simbolo(QStringLiteral("N.A. estabilizado, interpolado"), [&](QPointF p) {
        pt.polilinha({{p.x(), p.y() + 3}, {p.x() + 16, p.y() + 3}}, {QStringLiteral("#1565C0"), 0.8, true});
    });
    simbolo(QStringLiteral("Terreno"), [&](QPointF p) {
        pt.polilinha({{p.x(), p.y() + 3}, {p.x() + 16, p.y() + 3}}, {QStringLiteral("#3E2723"), 1.4, false});
    });
    if (nao_atingido)
        simbolo(QStringLiteral("Não atingido pela sondagem mais curta"), [&](QPointF p) {
            c.set_fill_color(QStringLiteral("#B0BEC5"), 0.4);
            c.rect(p.x(), p.y() - 1, 16, 8, false, true);
        });
    // Nothing to draw: the sample number is part of the text.
    simbolo(QStringLiteral("12  N-SPT (golpes/30 cm)"), [&](QPointF) {});
    if (!remessa.isEmpty()) simbolo(remessa, [&](QPointF) {});
    // The note, under the legend.
    const auto nota = pdf::text_style(Font::HelveticaOblique, 6.5, COR_TEXTO);
    caber::escrever(c, x0 + 6, y0 + 6, w - 12, NOTA, nota, Align::Left);
}

// `numero` is the page within this section, legend sheets included. Rows are placed from the top
// of the box downwards.
void PerfilPDF::_carimbo(Canvas& c, int numero) const {
    const QRectF caixa = caixa_carimbo(layout_.largura);
    const double x0 = caixa.x(), y0 = caixa.y(), w = caixa.width();
    c.set_stroke_color(COR_MOLDURA);
    c.set_line_width(0.8);
    c.rect(x0, y0, w, BLOCO);
    const auto& emp = projeto_.empresa;
    const auto& ct = projeto_.contrato;
    // The company with its logo at the top.
    double xt = x0 + 6;
    // The company's name moves right only if the picture was really drawn; a file that fails to
    // load leaves it at the edge.
    if (existe(emp.logo_path) &&
        c.draw_image(emp.logo_path, x0 + 4, y0 + BLOCO - 30, 60, 26, true, pdf::Anchor::W))
        xt = x0 + 70;
    const auto cor = sintetico::cor_destaque(emp);
    // The date at the right end of the company's line.
    const QString data = data_.toString(QStringLiteral("dd/MM/yyyy"));
    const auto estilo_data = pdf::text_style(Font::Helvetica, 7, COR_ROTULO);
    c.draw_text(x0 + w - 6, y0 + BLOCO - 14, data, estilo_data, Align::Right);
    // Measured with the font and size of `estilo_data`, which must change together, so the
    // company's name stops 8 points before the date.
    const double antes_da_data = x0 + w - 6 - Canvas::string_width(data, Font::Helvetica, 7) - 8;
    caber::escrever(c, xt, y0 + BLOCO - 14, antes_da_data - xt,
                    emp.nome.isEmpty() ? QStringLiteral("Empresa") : emp.nome.simplified(),
                    pdf::text_style(Font::HelveticaBold, 10, cor), Align::Left);
    caber::escrever(c, xt, y0 + BLOCO - 25, x0 + w - 6 - xt, emp.subtitulo.simplified(),
                    pdf::text_style(Font::Helvetica, 6.5, COR_ROTULO), Align::Left);
    c.line(x0, y0 + BLOCO - 32, x0 + w, y0 + BLOCO - 32);
    const auto rot = pdf::text_style(Font::Helvetica, 6, COR_ROTULO);
    const auto val = pdf::text_style(Font::HelveticaBold, 7.5, COR_TEXTO);
    auto campo = [&](double x, double y, double largura, const QString& r, const QString& v) {
        c.draw_text(x, y + 8, r, rot);
        caber::escrever(c, x, y, largura, v.simplified(), val, Align::Left);
    };
    // In a block 430 wide the right half is 174 points, from 250 to 424, leaving 6 at the border.
    const double meio = x0 + 250, largura_meio = w - 256;
    double y = y0 + BLOCO - 52;
    campo(x0 + 6, y, 240, QStringLiteral("OBRA"), ct.obra);
    campo(meio, y, largura_meio, QStringLiteral("CLIENTE"), ct.cliente);
    y -= 20;
    campo(x0 + 6, y, 240, QStringLiteral("SEÇÃO"),
          secao_.nome +
              (paginas() > 1 ? QStringLiteral("  —  folha %1/%2").arg(numero).arg(paginas()) : QString()));
    y -= 20;
    QString escalas = secao_desenho::texto_escalas(layout_);
    // Tells the reader when a coarser vertical scale replaced the one asked for, for instance
    // 1:200 drawn where 1:100 was wanted.
    if (layout_.escala_v != layout_.escala_v_pedida)
        escalas += QStringLiteral(" (V 1:%1 não cabe na folha)").arg(layout_.escala_v_pedida);
    // Replaces the whole text, including the remark just added, because evenly spaced columns have
    // no horizontal scale to state. It therefore has to come last.
    if (perfil_.uniforme) escalas = QStringLiteral("Escala V 1:%1 · ").arg(layout_.escala_v) + SEM_COTAS;
    c.draw_text(x0 + 6, y + 8, TITULO.toUpper(), rot);
    caber::escrever(c, x0 + 6, y, meio - x0 - 12, escalas, val, Align::Left);
    // The responsible, the signature picture over the line.
    const auto& rt = projeto_.responsavel;
    // Blank parts are left out so that the joined line has no dangling dash.
    QStringList papel;
    if (!rt.profissao.simplified().isEmpty()) papel << rt.profissao.simplified();
    if (!rt.registro.simplified().isEmpty()) papel << rt.registro.simplified();
    // The signature stands from 25 to 41 points above the foot of the box, under the client's row
    // at 48; the name and qualifications go below the line.
    const double linha = y0 + 24;
    if (existe(rt.assinatura_path))
        c.draw_image(rt.assinatura_path, meio, linha + 1, largura_meio, 16, true, pdf::Anchor::S);
    c.set_stroke_color(COR_MOLDURA);
    c.set_line_width(0.4);
    c.line(meio, linha, x0 + w - 6, linha);
    caber::escrever(
        c, meio, linha - 8, largura_meio,
        rt.nome.simplified().isEmpty() ? QStringLiteral("Responsável Técnico") : rt.nome.simplified(),
        pdf::text_style(Font::HelveticaBold, 6.5, COR_TEXTO), Align::Left);
    caber::escrever(c, meio, linha - 16, largura_meio, papel.join(QStringLiteral(" — ")), rot, Align::Left);
}

}  // namespace taludex::secao_pdf
