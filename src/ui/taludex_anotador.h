#pragma once
// The core-box annotator: a modal dialog on a graphics scene where depth
// balloons ("0,00", "7,40", "FIM") are placed over the photo of a box of
// samples. It hands back the balloons as fractions of the upright picture and
// the flattened picture; it writes no record itself.
#include <QDialog>
#include <QFont>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QSize>
#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

#include "core/taludex_config.h"
#include "core/taludex_models.h"
#include "ui/taludex_anotada.h"

class QGraphicsPixmapItem;
class QGraphicsSimpleTextItem;
class QLabel;
class QPushButton;

namespace taludex::ui {

class Interacao;

// Where the photo page keeps its copies and flattened pictures.
inline std::filesystem::path FOTOS_DIR() {
    return config::FOTOS_DIR();
}

// The scene of the annotator: its flag tells the balloons that they are being
// burnt into the flattened picture, where no selection is shown.
class CenaCaixa : public QGraphicsScene {
public:
    using QGraphicsScene::QGraphicsScene;
    bool _flattening = false;
};

// One depth label, laid around its position (the item's origin is the
// label's centre).
class BalloonItem : public QGraphicsItem {
public:
    enum { Type = UserType + 1 };

    // A null or empty text becomes "0,00"; the font is bold at the integer
    // part of `tamanho`, at least 7 points.
    BalloonItem(const QString& texto, double tamanho, QGraphicsItem* pai = nullptr);

    int type() const override { return Type; }
    // Inside its scene's rectangle (the picture) wherever it is put or dragged.
    QVariant itemChange(GraphicsItemChange mudanca, const QVariant& valor) override;
    QRectF boundingRect() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem* opt, QWidget* w) override;

    QRectF _text_rect() const;
    // Stores the text as given (an empty text stays empty here).
    void set_texto(const QString& texto);
    const QString& texto() const { return texto_; }
    const QFont& fonte() const { return fonte_; }

private:
    QString texto_;
    QFont fonte_;
};

class AnotadorCaixa;

// The view of the annotator: a click in add mode places a balloon, a double
// click on one edits it; everything else is the view's own (select, drag,
// rubber band).
class _Canvas : public QGraphicsView {
public:
    _Canvas(QGraphicsScene* cena, AnotadorCaixa& dialogo);

    // Fits the scene rectangle into the view, keeping its aspect ratio.
    void encaixar();

protected:
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseDoubleClickEvent(QMouseEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    AnotadorCaixa& dialogo_;
};

class AnotadorCaixa : public QDialog {
public:
    AnotadorCaixa(Interacao& interacao, const QString& image_path,
                  const std::vector<models::Anotacao>& anotacoes,
                  const QString& titulo = QStringLiteral("Anotador de Caixa de Testemunhos"),
                  QWidget* pai = nullptr);

    void set_modo_add(bool ligado);
    // Without a text, asks for one; nothing is added when that is cancelled.
    BalloonItem* adicionar_balao_em(QPointF ponto, const std::optional<QString>& texto = std::nullopt);
    void editar_texto(BalloonItem* balao);
    void _editar_selecionado();
    void _remover_selecionado();
    void _limpar();
    void _trocar_imagem();
    std::vector<BalloonItem*> _balloons() const;
    void _atualiza_contador();
    void _carregar(const std::vector<models::Anotacao>& anotacoes);
    std::vector<models::Anotacao> anotacoes() const;
    // Writes the photo with the balloons burnt in, at the photo's own size,
    // atomically (a failed write leaves any previous file as it was). Returns
    // the destination, or "" when there is no picture or the write failed;
    // `erro` then tells why (empty when there was simply no picture).
    QString render_png(const QString& destino, QString* erro = nullptr);
    // What the annotated picture is made from: the photo now shown and its
    // balloons, to be written to `destino`. Nothing without a picture.
    std::optional<anotada::Pedido> pedido(const QString& destino) const;

    double tamanho_balao() const { return tamanho_balao_; }
    QSize tamanho_imagem() const { return {largura_, altura_}; }
    bool tem_imagem() const { return pic_item_ != nullptr; }

    QString image_path;
    bool modo_add = false;
    CenaCaixa* scene = nullptr;
    _Canvas* view = nullptr;
    QPushButton* btn_add = nullptr;
    QLabel* lbl_contador = nullptr;

protected:
    void showEvent(QShowEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    bool _mostrar(const QString& caminho);
    void _montar_layout();

    Interacao& interacao_;
    QGraphicsPixmapItem* pic_item_ = nullptr;
    QGraphicsSimpleTextItem* aviso_item_ = nullptr;
    int largura_ = 1000, altura_ = 600;
    double tamanho_balao_ = 22;
};

struct ResultadoAnotador {
    bool aceito = false;
    std::vector<models::Anotacao> anotacoes;
    QString png;  // the flattened picture written, or empty
    // Accepted with a destination and a picture: what the annotated picture
    // is made from (already written when `png` is set).
    std::optional<anotada::Pedido> pedido;
};

// Runs the annotator on a picture. A missing picture is refused with a
// warning before anything opens. Cancelled: the given list comes back as it
// was. Accepted: the balloons, and the annotated picture (a JPEG, see
// anotada::gravar) when `png_destino` is given; a picture that cannot be
// written is reported and no path comes back. With `em_segundo_plano` the
// picture is not written here: `pedido` says what to write, and the caller
// hands it to anotada::gravacoes() so that the window need not wait.
ResultadoAnotador abrir_anotador(QWidget* pai, Interacao& interacao, const QString& image_path,
                                 const std::vector<models::Anotacao>& anotacoes = {},
                                 const QString& png_destino = {},
                                 const QString& titulo = QStringLiteral("Anotador de Caixa de Testemunhos"),
                                 bool em_segundo_plano = false);

// Says that the balloons were kept but their picture could not be written.
void aviso_anotada_nao_gravada(QWidget* pai, Interacao& interacao, const QString& erro);

}  // namespace taludex::ui
