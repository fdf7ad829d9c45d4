#pragma once
// The cross-section on screen: the document's own drawing told to a QPainter
// (the same lines, hatches and texts as the PDF, fitted into the widget), or
// the engine's reason when the section cannot be drawn; a click on a unit
// between two columns says which one it was. The wheel brings the drawing
// closer about the pointer and dragging moves it.
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

#include "core/taludex_mista.h"
#include "core/taludex_models.h"
#include "geotech/taludex_secao.h"
#include "reports/taludex_secao_desenho.h"

class QPainter;

namespace taludex::ui {

// Page points (origin at the lower left, y upwards) fitted into a box of the
// screen, the aspect kept and the picture centred.
struct Enquadramento {
    QRectF pagina;  // the part of the page shown
    double escala = 1.0;
    QPointF origem;  // where the page's left, top corner of `pagina` falls

    static Enquadramento de(const QRectF& pagina, const QRectF& alvo);
    QPointF tela(QPointF p) const;
    QPointF na_pagina(QPointF t) const;
};

class PintorQt : public secao_desenho::Pintor {
public:
    PintorQt(QPainter& p, const Enquadramento& e) : p_(p), e_(e) {}
    void polilinha(const std::vector<QPointF>& pontos, const secao_desenho::Traco& t) override;
    void hachura(const std::vector<QPointF>& contorno, const config::PadraoGeologico& padrao,
                 double forca) override;
    void retangulo(const QRectF& r, const QString& cor_fundo, const secao_desenho::Traco& borda) override;
    void texto(QPointF base, const QString& t, double tamanho, bool negrito, pdf::Align alinhamento,
               const QString& cor) override;
    void recorte(const QRectF& r) override;
    void fim_recorte() override;

private:
    QPen caneta(const secao_desenho::Traco& t) const;
    QPainter& p_;
    Enquadramento e_;
};

class PreviaPerfil : public QWidget {
    Q_OBJECT

public:
    explicit PreviaPerfil(QWidget* pai = nullptr);

    // The section drawn again from the project as it now is, with the rotary
    // runs of the mixed boreholes linked to its boreholes.
    void mostrar(const models::Projeto& projeto, const models::Secao& secao,
                 const std::vector<mista::FuroMisto>& mistos = {});
    // Nothing to draw: `texto` in its place.
    void mostrar_texto(const QString& texto);
    void set_folha(int indice);

    // Tells `pt` the drawing of the sheet shown, as paintEvent does.
    void desenhar_em(secao_desenho::Pintor& pt) const;
    // Where the page's points fall in the widget now.
    Enquadramento enquadramento() const;
    // The polygon of perfil().poligonos drawn under `pos` (widget pixels); -1 when none.
    int poligono_em(QPointF pos) const;
    // How much closer than the whole sheet's width the drawing is shown (1: whole).
    double zoom() const { return zoom_; }
    // `passos` wheel steps closer (farther when negative), `pos` staying put.
    void aproximar(double passos, QPointF pos);
    void ver_tudo();

    const std::optional<secao::Perfil>& perfil() const { return perfil_; }
    const secao_desenho::Layout& layout() const { return layout_; }
    int folha() const { return folha_; }
    // The engine's refusal (or the text shown instead); empty while a section is drawn.
    const QString& mensagem() const { return mensagem_; }

signals:
    // A unit between two columns was clicked.
    void poligono_clicado(int indice, QPoint global);
    void zoom_mudou(double zoom);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;
    void wheelEvent(QWheelEvent* ev) override;

private:
    // The section's boreholes as they were when drawn: the drawing points
    // into them, and the project may change before the next redraw.
    std::vector<models::Furo> furos_;
    std::vector<mista::FuroMisto> mistos_;
    std::optional<secao::Perfil> perfil_;
    secao_desenho::Layout layout_;
    int folha_ = 0;
    QString mensagem_;
    // The outlines of the sheet shown, for the clicks.
    std::vector<std::vector<QPointF>> contornos_;
    double zoom_ = 1.0;
    QPointF centro_;  // the page point at the middle of the widget while closer
    // Where the button went down, and whether the pointer has moved the drawing since.
    std::optional<QPointF> apertado_;
    bool arrastou_ = false;
    Enquadramento inteiro() const;  // the whole drawing fitted
};

}  // namespace taludex::ui
