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
constexpr double MARGEM = 20.0, BLOCO = 100.0, LARGURA_CARIMBO = 430.0;

pdf::Path caminho(const std::vector<QPointF>& q) {
    pdf::Path p;
    for (std::size_t i = 0; i < q.size(); ++i)
        i == 0 ? p.move_to(q[i].x(), q[i].y()) : p.line_to(q[i].x(), q[i].y());
    p.close();
    return p;
}

bool existe(const QString& arquivo) {
    return !arquivo.isEmpty() && QFileInfo(arquivo).isFile();
}

}  // namespace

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
    c_.clear_dash();
}

void PintorPDF::hachura(const std::vector<QPointF>& q, const config::PadraoGeologico& padrao, double forca) {
    if (q.size() < 3) return;
    const pdf::Path p = caminho(q);
    const QRectF b = p.bounds();
    if (b.width() <= 0 || b.height() <= 0) return;
    pdf::SavedState s(c_);
    c_.clip_path(p);
    pdf::hatch_rect(c_, b.x(), b.y(), b.width(), b.height(), padrao.cor, padrao.hachura());
    if (forca < 1.0) {
        c_.set_fill_color(QStringLiteral("#FFFFFF"), 1.0 - forca);
        c_.rect(b.x() - 1, b.y() - 1, b.width() + 2, b.height() + 2, false, true);
    }
}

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

void PintorPDF::recorte(const QRectF& r) {
    c_.save_state();
    c_.clip_rect(r.x(), r.y(), r.width(), r.height());
}

void PintorPDF::fim_recorte() {
    c_.restore_state();
}

QString nome_arquivo(const models::Secao& s) {
    return nomes::componente_seguro(QStringLiteral("Perfil_") + s.nome.simplified() + QStringLiteral(".pdf"));
}

std::pair<double, double> folha(const models::Secao& s) {
    if (s.folha.trimmed().toUpper() == QLatin1String("A4")) return {pdf::A4_HEIGHT, pdf::A4_WIDTH};
    return {pdf::A3_HEIGHT, pdf::A3_WIDTH};
}

models::Secao secao_dos_furos(const QStringList& furos) {
    models::Secao s;
    s.furos = furos;
    s.nome = furos.isEmpty() ? s.nome : furos.front() + QStringLiteral(" – ") + furos.back();
    return s;
}

PerfilPDF::PerfilPDF(const models::Projeto& projeto, models::Secao secao, QDate data,
                     const std::vector<mista::FuroMisto>& mistos)
    : projeto_(projeto), secao_(std::move(secao)), data_(data) {
    for (const auto& fm : mistos)
        if (secao_.furos.contains(fm.furo_spt_nome)) mistos_.push_back(fm);
    // A run typed in centimetres would stretch the section past any sheet:
    // refused as the mixed log refuses it.
    for (const auto& fm : mistos_) {
        try {
            mista::validar_profundidades(fm, nullptr);
        } catch (const std::exception& e) {
            throw std::runtime_error(
                (QStringLiteral("Furo misto ") + fm.nome + QStringLiteral(": ") + QString::fromUtf8(e.what()))
                    .toStdString());
        }
    }
    auto r = secao::montar(projeto_, secao_, mistos_);
    if (!r.perfil) throw std::runtime_error(r.recusa->mensagem.toStdString());
    perfil_ = std::move(*r.perfil);
    const auto [w, h] = folha(secao_);
    layout_ = secao_desenho::dispor(perfil_, secao_, w, h);
}

QString PerfilPDF::nome_arquivo() const {
    return secao_pdf::nome_arquivo(secao_);
}

std::optional<documento::Documento::Metadados> PerfilPDF::metadados() const {
    return Metadados{TITULO + QStringLiteral(" - ") + secao_.nome, projeto_.empresa.nome};
}

void PerfilPDF::desenhar(Canvas& c) const {
    c.set_page_size(layout_.largura, layout_.altura);
    PintorPDF pt(c);
    for (const auto& f : layout_.folhas) {
        // Inside a larger document the bookmark is that document's.
        if (f.numero == 1 && !c.part_of_whole()) c.add_outline(TITULO + QStringLiteral(" — ") + secao_.nome);
        secao_desenho::desenhar(pt, perfil_, layout_, f);
        _legenda(c);
        _carimbo(c, f);
        c.show_page();
    }
}

void PerfilPDF::_legenda(Canvas& c) const {
    const double x0 = MARGEM, y0 = MARGEM, w = layout_.largura - 2 * MARGEM - LARGURA_CARIMBO;
    c.set_stroke_color(COR_MOLDURA);
    c.set_line_width(0.8);
    c.rect(x0, y0, w, BLOCO);
    c.draw_text(x0 + 6, y0 + BLOCO - 11, QStringLiteral("LEGENDA"),
                pdf::text_style(Font::HelveticaBold, 7.5, COR_TEXTO));
    // The units in columns of swatches, then the symbols.
    const auto itens = secao_desenho::legenda(perfil_);
    const double passo_y = 11, topo = y0 + BLOCO - 24;
    const int por_coluna = 6;
    // As many columns as the units and symbols need, narrower (their names
    // fitted) when they would run into the title block.
    const bool nao_atingido = std::any_of(perfil_.poligonos.begin(), perfil_.poligonos.end(),
                                          [](const auto& g) { return g.nao_atingido; });
    const int n_itens = int(itens.size()) + 5 + (nao_atingido ? 1 : 0);
    const int colunas = std::max(1, (n_itens + por_coluna - 1) / por_coluna);
    const double col_w = std::min(160.0, (w - 12) / colunas);
    int k = 0;
    auto posicao = [&](int i) {
        return QPointF(x0 + 6 + (i / por_coluna) * col_w, topo - (i % por_coluna) * passo_y);
    };
    const auto estilo = pdf::text_style(Font::Helvetica, 6.5, COR_TEXTO);
    for (const auto& it : itens) {
        const QPointF p = posicao(k++);
        pdf::hatch_rect(c, p.x(), p.y() - 1, 16, 8, it.padrao.cor, it.padrao.hachura());
        c.set_stroke_color(COR_MOLDURA);
        c.set_line_width(0.4);
        c.rect(p.x(), p.y() - 1, 16, 8);
        caber::escrever(c, p.x() + 20, p.y() + 1, col_w - 24, it.nome, estilo, Align::Left);
    }
    PintorPDF pt(c);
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
    simbolo(QStringLiteral("12  N-SPT (golpes/30 cm)"), [&](QPointF) {});
    // The note, under the legend.
    const auto nota = pdf::text_style(Font::HelveticaOblique, 6.5, COR_TEXTO);
    caber::escrever(c, x0 + 6, y0 + 6, w - 12, NOTA, nota, Align::Left);
}

void PerfilPDF::_carimbo(Canvas& c, const secao_desenho::Folha& f) const {
    const double x0 = layout_.largura - MARGEM - LARGURA_CARIMBO, y0 = MARGEM, w = LARGURA_CARIMBO;
    c.set_stroke_color(COR_MOLDURA);
    c.set_line_width(0.8);
    c.rect(x0, y0, w, BLOCO);
    const auto& emp = projeto_.empresa;
    const auto& ct = projeto_.contrato;
    // The company with its logo at the top.
    double xt = x0 + 6;
    if (existe(emp.logo_path) &&
        c.draw_image(emp.logo_path, x0 + 4, y0 + BLOCO - 30, 60, 26, true, pdf::Anchor::W))
        xt = x0 + 70;
    const auto cor = sintetico::cor_destaque(emp);
    caber::escrever(c, xt, y0 + BLOCO - 14, x0 + w - 6 - xt,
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
    const double meio = x0 + 250, largura_meio = w - 256;
    c.draw_text(x0 + w - 6, y0 + BLOCO - 14, data_.toString(QStringLiteral("dd/MM/yyyy")),
                pdf::text_style(Font::Helvetica, 7, COR_ROTULO), Align::Right);
    double y = y0 + BLOCO - 52;
    campo(x0 + 6, y, 240, QStringLiteral("OBRA"), ct.obra);
    campo(meio, y, largura_meio, QStringLiteral("CLIENTE"), ct.cliente);
    y -= 20;
    campo(x0 + 6, y, 240, QStringLiteral("SEÇÃO"),
          secao_.nome + (layout_.folhas.size() > 1
                             ? QStringLiteral("  —  folha %1/%2").arg(f.numero).arg(layout_.folhas.size())
                             : QString()));
    y -= 20;
    QString escalas = secao_desenho::texto_escalas(layout_);
    if (layout_.escala_v != layout_.escala_v_pedida)
        escalas += QStringLiteral(" (V 1:%1 não cabe na folha)").arg(layout_.escala_v_pedida);
    if (perfil_.uniforme) escalas = QStringLiteral("Escala V 1:%1 · ").arg(layout_.escala_v) + SEM_COTAS;
    c.draw_text(x0 + 6, y + 8, TITULO.toUpper(), rot);
    caber::escrever(c, x0 + 6, y, meio - x0 - 12, escalas, val, Align::Left);
    // The responsible, the signature picture over the line.
    const auto& rt = projeto_.responsavel;
    QStringList papel;
    if (!rt.profissao.simplified().isEmpty()) papel << rt.profissao.simplified();
    if (!rt.registro.simplified().isEmpty()) papel << rt.registro.simplified();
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
