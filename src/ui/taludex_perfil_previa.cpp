/*
 * Shows a section on screen by running the shared secao_desenho code against a QPainter. mostrar
 * builds the profile and its layout, or keeps a message when either is refused; set_folha then
 * picks a sheet and computes its outlines. Painting, clicking and zooming all go through the same
 * Enquadramento, which maps page coordinates, with y upward, to pixels, with y downward, so a
 * click finds the shape drawn under it. An empty perfil_ means that the message is shown instead.
 */
#include "ui/taludex_perfil_previa.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "core/taludex_config.h"
#include "reports/taludex_secao_pdf.h"

namespace taludex::ui {

using secao_desenho::Traco;

namespace {

// Under the drawing area, the distance axis and its caption; above it, the
// names over the columns (secao_desenho::area_de leaves that room).
constexpr double ABAIXO_DA_AREA = 30.0, ACIMA_DA_AREA = 40.0, LADOS = 12.0;
constexpr double ZOOM_MAXIMO = 8.0;
// A press and release this close together is a click, not a drag.
constexpr double TOLERANCIA_CLIQUE = 4.0;

// Patterns are laid in screen pixels, so the marks keep their size while zooming enlarges the
// outline. NoBrush means the plain colour alone.
Qt::BrushStyle marcas(config::Hachura h) {
    switch (h) {
        case config::Hachura::Pontos:
            return Qt::Dense7Pattern;
        case config::Hachura::Tracos:
            return Qt::HorPattern;
        case config::Hachura::Linhas:
            return Qt::BDiagPattern;
        case config::Hachura::Seixos:
            return Qt::Dense6Pattern;
        case config::Hachura::Conchas:
            return Qt::CrossPattern;
        case config::Hachura::Rocha:
            return Qt::DiagCrossPattern;
        case config::Hachura::Preenchida:
            break;
    }
    return Qt::NoBrush;
}

}  // namespace

// --- fitting ---------------------------------------------------------------------

Enquadramento Enquadramento::de(const QRectF& pagina, const QRectF& alvo) {
    Enquadramento e;
    e.pagina = pagina;
    // An empty page or target keeps the default scale and origin, which avoids dividing by zero.
    if (pagina.width() <= 0 || pagina.height() <= 0 || alvo.isEmpty()) return e;
    // The smaller ratio makes both sides fit, and the spare room is split evenly. A 100 x 50 page
    // in a 300 x 200 target has ratios 3 and 4: it is drawn at 3, 150 high, with 25 pixels free
    // above and below.
    e.escala = std::min(alvo.width() / pagina.width(), alvo.height() / pagina.height());
    e.origem = QPointF(alvo.left() + (alvo.width() - pagina.width() * e.escala) / 2,
                       alvo.top() + (alvo.height() - pagina.height() * e.escala) / 2);
    return e;
}

QPointF Enquadramento::tela(QPointF p) const {
    // QRectF's bottom is its larger y: on the page, the top of what is shown.
    return {origem.x() + (p.x() - pagina.left()) * escala, origem.y() + (pagina.bottom() - p.y()) * escala};
}

// The exact inverse of tela, which requires a scale other than zero.
QPointF Enquadramento::na_pagina(QPointF t) const {
    return {pagina.left() + (t.x() - origem.x()) / escala, pagina.bottom() - (t.y() - origem.y()) / escala};
}

// --- painter ---------------------------------------------------------------------

QPen PintorQt::caneta(const Traco& t) const {
    QPen pen(QColor(t.cor));
    // Lines never get thinner than half a pixel, so they stay visible when a large sheet is fitted
    // into a small widget.
    const double w = std::max(t.espessura * e_.escala, 0.5);
    pen.setWidthF(w);
    // Qt counts dashes in pen widths, hence the division by w: dashes stay 3 page units long and
    // gaps 2, whatever the thickness. At scale 2 with w = 1 the pattern is 6 and 4; with w = 2 it
    // is 3 and 2, again 6 pixels and 4.
    if (t.tracejado) pen.setDashPattern({3 * e_.escala / w, 2 * e_.escala / w});
    return pen;
}

void PintorQt::polilinha(const std::vector<QPointF>& pontos, const Traco& t) {
    if (pontos.size() < 2) return;
    QPolygonF q;
    for (const auto& v : pontos) q << e_.tela(v);
    p_.setPen(caneta(t));
    p_.setBrush(Qt::NoBrush);
    p_.drawPolyline(q);
}

// The order of the layers matters: colour, then translucent marks, then a white veil that lightens
// both. A `forca` of 0.5 gives the veil an alpha of 127; 1 or more draws none.
void PintorQt::hachura(const std::vector<QPointF>& contorno, const config::PadraoGeologico& padrao,
                       double forca) {
    if (contorno.size() < 3) return;
    QPolygonF q;
    for (const auto& v : contorno) q << e_.tela(v);
    QPainterPath caminho;
    caminho.addPolygon(q);
    caminho.closeSubpath();
    p_.fillPath(caminho, QColor(padrao.cor));
    if (const Qt::BrushStyle m = marcas(padrao.hachura()); m != Qt::NoBrush)
        p_.fillPath(caminho, QBrush(QColor(0, 0, 0, 90), m));
    // The interpreted units lighter, as the PDF lays white over them.
    if (forca < 1.0)
        p_.fillPath(caminho, QColor(255, 255, 255, int(255 * std::clamp(1.0 - forca, 0.0, 1.0))));
}

void PintorQt::retangulo(const QRectF& r, const QString& cor_fundo, const Traco& borda) {
    // The vertical flip puts the rectangle's top corner below its bottom one on screen, so the
    // result has to be normalized.
    const QRectF t = QRectF(e_.tela(r.topLeft()), e_.tela(r.bottomRight())).normalized();
    if (!cor_fundo.isEmpty()) p_.fillRect(t, QColor(cor_fundo));
    p_.setPen(caneta(borda));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(t);
}

void PintorQt::texto(QPointF base, const QString& t, double tamanho, bool negrito, pdf::Align alinhamento,
                     const QString& cor) {
    const double px = tamanho * e_.escala;
    if (px < 1.5 || t.isEmpty()) return;  // a speck, not a text
    QFont f(QStringLiteral("Helvetica"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(negrito);
    // Point sizes count the screen's dots per inch: the size asked is in pixels.
    f.setPointSizeF(px * 72.0 / std::max(1, p_.device()->logicalDpiY()));
    p_.setFont(f);
    p_.setPen(QColor(cor));
    QPointF at = e_.tela(base);
    // Measured with the same font and device as the drawing, so that centred and right-aligned
    // texts land exactly. `base` is on the text's baseline.
    const double w = QFontMetricsF(f, p_.device()).horizontalAdvance(t);
    if (alinhamento == pdf::Align::Centre) at.rx() -= w / 2;
    if (alinhamento == pdf::Align::Right) at.rx() -= w;
    p_.drawText(at, t);
}

void PintorQt::recorte(const QRectF& r) {
    // Must be paired with fim_recorte, which restores the former clip along with the pen, brush
    // and font. Nested clips can only narrow the area.
    p_.save();
    p_.setClipRect(QRectF(e_.tela(r.topLeft()), e_.tela(r.bottomRight())).normalized(), Qt::IntersectClip);
}

void PintorQt::fim_recorte() {
    p_.restore();
}

// --- widget ----------------------------------------------------------------------

PreviaPerfil::PreviaPerfil(QWidget* pai) : QWidget(pai) {
    setMinimumSize(320, 220);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::PointingHandCursor);
}

void PreviaPerfil::mostrar(const models::Projeto& projeto, const models::Secao& secao,
                           const std::vector<mista::FuroMisto>& mistos) {
    // The boreholes are copied in the order the section names them, the first match for each name.
    // A name that is not found leaves furos_ shorter than secao.furos, which the choice of engine
    // call below detects.
    furos_.clear();
    mistos_.clear();
    for (const QString& nome : secao.furos)
        for (const auto& f : projeto.furos)
            if (f.nome() == nome) {
                furos_.push_back(f);
                break;
            }
    for (const auto& m : mistos)
        if (secao.furos.contains(m.furo_spt_nome)) mistos_.push_back(m);
    // Pointers are taken only once furos_ is complete, since a push_back could move its elements.
    std::vector<const models::Furo*> ptrs;
    for (const auto& f : furos_) ptrs.push_back(&f);
    // A borehole no longer in the work: the engine names it.
    auto r = int(ptrs.size()) == int(secao.furos.size()) ? secao::montar(ptrs, secao, mistos_)
                                                         : secao::montar(projeto, secao);
    if (!r.perfil) {
        mostrar_texto(r.recusa ? r.recusa->mensagem : QString());
        return;
    }
    const auto [w, h] = secao_pdf::folha(secao);
    auto layout = secao_desenho::dispor(*r.perfil, secao, w, h);
    if (const auto recusa = secao_pdf::nao_cabe(*r.perfil, secao, layout)) {
        mostrar_texto(recusa->mensagem);
        return;
    }
    // Stored only after both refusals are ruled out, so a profile on show always has a layout that
    // fits.
    perfil_ = std::move(r.perfil);
    mensagem_.clear();
    layout_ = std::move(layout);
    // Keeps the sheet the user was on, as far as the new layout has it, and renews the outlines.
    set_folha(folha_);
}

void PreviaPerfil::mostrar_texto(const QString& texto) {
    perfil_.reset();
    furos_.clear();
    mistos_.clear();
    contornos_.clear();
    layout_ = {};
    mensagem_ = texto;
    update();
}

void PreviaPerfil::set_folha(int indice) {
    // With two sheets, asking for index 4 gives 1. Without sheets the range shrinks to 0..0, and
    // no outlines are computed.
    folha_ = std::clamp(indice, 0, std::max(0, int(layout_.folhas.size()) - 1));
    contornos_.clear();
    if (perfil_ && !layout_.folhas.empty())
        contornos_ = secao_desenho::contornos(*perfil_, layout_, layout_.folhas[size_t(folha_)]);
    update();
}

void PreviaPerfil::desenhar_em(secao_desenho::Pintor& pt) const {
    if (!perfil_ || layout_.folhas.empty()) return;
    secao_desenho::desenhar(pt, *perfil_, layout_, layout_.folhas[size_t(folha_)]);
}

Enquadramento PreviaPerfil::inteiro() const {
    // The page's y grows upward, so QRectF's top is the lower edge: the axis room is taken off it,
    // and the names' room is added to the height.
    const QRectF& a = layout_.area;
    const QRectF pagina(LADOS, a.top() - ABAIXO_DA_AREA, layout_.largura - 2 * LADOS,
                        a.height() + ABAIXO_DA_AREA + ACIMA_DA_AREA);
    return Enquadramento::de(pagina, QRectF(rect()).adjusted(6, 6, -6, -6));
}

Enquadramento PreviaPerfil::enquadramento() const {
    Enquadramento e = inteiro();
    // At zoom 1 the whole page is shown and centro_ has no effect. Above that, the origin is
    // chosen so that centro_ falls in the middle of the widget.
    if (zoom_ <= 1.0) return e;
    e.escala *= zoom_;
    const QPointF meio = QRectF(rect()).center();
    e.origem = QPointF(meio.x() - (centro_.x() - e.pagina.left()) * e.escala,
                       meio.y() - (e.pagina.bottom() - centro_.y()) * e.escala);
    return e;
}

void PreviaPerfil::aproximar(double passos, QPointF pos) {
    if (!perfil_) return;
    const Enquadramento antes = enquadramento();
    const QPointF q = antes.na_pagina(pos);
    const double era = zoom_;
    // Each step multiplies the zoom by 1.25: nine steps from 1 give about 7.45, and the tenth is
    // held at 8.
    zoom_ = std::clamp(zoom_ * std::pow(1.25, passos), 1.0, ZOOM_MAXIMO);
    // The point under the pointer stays under it.
    const double s = inteiro().escala * zoom_;
    const QPointF meio = QRectF(rect()).center();
    const QRectF& pg = antes.pagina;
    // With the pointer 100 pixels right of the middle and a new scale of 2, the centre goes 50
    // page units left of q. The clamp keeps the centre on the page, so near an edge the point may
    // slip from under the pointer.
    centro_ = QPointF(std::clamp(q.x() + (meio.x() - pos.x()) / s, pg.left(), pg.right()),
                      std::clamp(q.y() - (meio.y() - pos.y()) / s, pg.top(), pg.bottom()));
    update();
    if (zoom_ != era) emit zoom_mudou(zoom_);
}

void PreviaPerfil::ver_tudo() {
    if (zoom_ == 1.0) return;
    zoom_ = 1.0;
    update();
    emit zoom_mudou(zoom_);
}

int PreviaPerfil::poligono_em(QPointF pos) const {
    if (!perfil_) return -1;
    // Outlines are kept in page coordinates, so the pointer is converted instead and zooming needs
    // no recomputing. The result is an index into the current sheet's contornos_, or -1.
    const QPointF p = enquadramento().na_pagina(pos);
    // The last drawn lies on top.
    for (int i = int(contornos_.size()) - 1; i >= 0; --i) {
        const auto& c = contornos_[size_t(i)];
        if (c.size() >= 3 && QPolygonF(QList<QPointF>(c.begin(), c.end())).containsPoint(p, Qt::OddEvenFill))
            return i;
    }
    return -1;
}

void PreviaPerfil::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    if (!perfil_) {
        p.setPen(QColor(config::COLOR_MUTED));
        p.drawText(QRectF(rect()).adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap, mensagem_);
        return;
    }
    PintorQt pt(p, enquadramento());
    desenhar_em(pt);
}

void PreviaPerfil::mousePressEvent(QMouseEvent* ev) {
    if (ev->button() != Qt::LeftButton) return QWidget::mousePressEvent(ev);
    apertado_ = ev->position();
    arrastou_ = false;
}

void PreviaPerfil::mouseMoveEvent(QMouseEvent* ev) {
    if (!apertado_ || !(ev->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(ev);
    const QPointF d = ev->position() - *apertado_;
    // apertado_ stays put until the threshold is passed, so several small moves add up to a drag.
    // From then on it follows the pointer, and d is just the latest step.
    if (!arrastou_ && std::hypot(d.x(), d.y()) < TOLERANCIA_CLIQUE) return;
    arrastou_ = true;
    if (zoom_ > 1.0) {
        const double s = enquadramento().escala;
        const QRectF pg = inteiro().pagina;
        // The drawing follows the pointer, so the centre goes the other way: at scale 2, 10 pixels
        // to the right take 5 units off x. The sign of y differs because the page's y points up.
        centro_ = QPointF(std::clamp(centro_.x() - d.x() / s, pg.left(), pg.right()),
                          std::clamp(centro_.y() + d.y() / s, pg.top(), pg.bottom()));
        update();
    }
    apertado_ = ev->position();
}

void PreviaPerfil::mouseReleaseEvent(QMouseEvent* ev) {
    if (ev->button() != Qt::LeftButton || !apertado_) return QWidget::mouseReleaseEvent(ev);
    // A drag at zoom 1 moves nothing but still does not count as a click.
    const bool clique = !arrastou_;
    apertado_.reset();
    if (!clique) return;
    const int i = poligono_em(ev->position());
    if (i >= 0) emit poligono_clicado(i, ev->globalPosition().toPoint());
}

void PreviaPerfil::wheelEvent(QWheelEvent* ev) {
    if (!perfil_) return QWidget::wheelEvent(ev);
    // Qt reports 120 for one notch of an ordinary wheel; finer devices send less and zoom by a
    // fraction of a step.
    aproximar(ev->angleDelta().y() / 120.0, ev->position());
    ev->accept();
}

}  // namespace taludex::ui
