/*
 * A dialog for placing, moving, editing and removing text balloons over a photo, giving them back
 * as fractions of its size. One scene unit is one pixel of the upright photo, although the pixmap
 * on screen is a reduced decoding stretched to that size, so balloon positions go into an
 * anotada::Pedido without conversion. The view turns mouse events into calls on the dialog, and
 * the balloons hold themselves inside the scene rectangle. abrir_anotador runs the dialog and then
 * writes the picture or hands the request back to its caller.
 */
#include "ui/taludex_anotador.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsPixmapItem>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/taludex_arquivo.h"
#include "pdf/taludex_canvas_image.h"
#include "ui/taludex_anotada.h"
#include "ui/taludex_estilo.h"
#include "ui/taludex_imagens.h"
#include "ui/taludex_interacao.h"

namespace taludex::ui {

namespace {

const QString COR_BALAO = QStringLiteral("#102033");
const QString FILTRO_IMAGENS = QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.webp)");

// The picture on screen needs no more than this many pixels along its longer
// side; the flattened image is made from the file at its own size.
constexpr int LADO_TELA = 2048;

// Five decimals turn 0.123456 into 0.12346; on a side of 4000 pixels one step is 0.04 pixel, too
// little to see.
double arredondar5(double v) {
    return std::round(v * 100000.0) / 100000.0;
}

// A size `tela` that a JPEG decoder reaches by halving: the photo divided by
// the smallest power of two that brings its longer side to LADO_TELA.
QSize tamanho_tela(QSize foto) {
    // A 4000 by 3000 photo stops at k = 2 and gives 2000 by 1500; a 9000 by 6000 one needs k = 8
    // and gives 1125 by 750.
    int k = 1;
    while (std::max(foto.width(), foto.height()) / k > LADO_TELA) k *= 2;
    // Rounded up, so a very thin photo does not get a side of zero: 5000 by 1 with k = 4 gives
    // 1250 by 1.
    return {(foto.width() + k - 1) / k, (foto.height() + k - 1) / k};
}

}  // namespace

// --- BalloonItem -------------------------------------------------------------

BalloonItem::BalloonItem(const QString& texto, double tamanho, QGraphicsItem* pai)
    : QGraphicsItem(pai), texto_(texto.isEmpty() ? QStringLiteral("0,00") : texto) {
    fonte_ = anotada::fonte_balao(tamanho);
    // Without ItemSendsGeometryChanges itemChange would not be told of moves, and a balloon could
    // be dragged off the picture.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    // Above the photo, which _mostrar puts at 0.
    setZValue(10);
}

QRectF BalloonItem::_text_rect() const {
    return anotada::retangulo_balao(texto_, fonte_);
}

// Larger than the label because half of the border's width is painted outside its edge.
QRectF BalloonItem::boundingRect() const {
    return _text_rect().adjusted(-3, -3, 3, 3);
}

void BalloonItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    // Null when the balloon is in no scene or in one of another type; it is then painted as on
    // screen.
    const auto* cena = dynamic_cast<const CenaCaixa*>(scene());
    const bool achatando = cena && cena->_flattening;
    const QColor borda((isSelected() && !achatando) ? config::COLOR_PRIMARY : COR_BALAO);
    // On screen a large photo is shown much reduced; the border keeps at
    // least its width in screen pixels there, so a selection stays visible.
    double largura = 1.6;
    // The square root of the determinant is the length scale of the transform. At 0.5 the border
    // becomes 3.2 units wide and so still 1.6 pixels on screen; from 1 upwards it stays at 1.6
    // units and grows with the picture.
    const double escala = std::sqrt(std::abs(p->worldTransform().determinant()));
    if (!achatando && escala > 0 && escala < 1) largura /= escala;
    anotada::pintar_balao(*p, texto_, fonte_, borda, largura);
}

QVariant BalloonItem::itemChange(GraphicsItemChange mudanca, const QVariant& valor) {
    // The value returned here replaces the position asked for, both in a drag and in a setPos.
    // Until the balloon is in a scene there is no rectangle to hold it in, and the position passes
    // unchanged.
    if (mudanca == ItemPositionChange && scene())
        return anotada::dentro_da_imagem(valor.toPointF(), _text_rect(), scene()->sceneRect());
    return QGraphicsItem::itemChange(mudanca, valor);
}

void BalloonItem::set_texto(const QString& texto) {
    // Must come before the text changes: boundingRect is computed from texto_, and the scene has
    // to learn that the old area is about to become invalid.
    prepareGeometryChange();
    texto_ = texto;
    // A longer text near the edge moves the balloon in.
    if (scene()) setPos(anotada::dentro_da_imagem(pos(), _text_rect(), scene()->sceneRect()));
    update();
}

// --- _Canvas -------------------------------------------------------------------

_Canvas::_Canvas(QGraphicsScene* cena, AnotadorCaixa& dialogo) : QGraphicsView(cena), dialogo_(dialogo) {
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // A drag that starts off the balloons draws a selection band, which is how several can be
    // picked for removal together.
    setDragMode(QGraphicsView::RubberBandDrag);
    setBackgroundBrush(QColor(config::COLOR_BG_ALT));
    // The whole picture is always shown: there is nothing to scroll to.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void _Canvas::encaixar() {
    if (scene()) fitInView(scene()->sceneRect(), Qt::KeepAspectRatio);
}

void _Canvas::mousePressEvent(QMouseEvent* ev) {
    if (ev->button() == Qt::LeftButton && dialogo_.modo_add) {
        // Uses the event's fractional position, where mapToScene would take whole pixels. In a
        // view reduced to a fifth, one screen pixel spans five pixels of the photo.
        const QPointF ponto = viewportTransform().inverted().map(ev->position());
        dialogo_.adicionar_balao_em(ponto);
        // One click places one balloon: the mode ends even when the text prompt was cancelled. The
        // press is not passed on, so it does not also start a selection.
        dialogo_.set_modo_add(false);
        ev->accept();
        return;
    }
    QGraphicsView::mousePressEvent(ev);
}

void _Canvas::mouseDoubleClickEvent(QMouseEvent* ev) {
    // itemAt gives the topmost item. Over the bare photo the cast yields null and the event goes
    // to the base class.
    if (auto* balao = qgraphicsitem_cast<BalloonItem*>(itemAt(ev->position().toPoint()))) {
        dialogo_.editar_texto(balao);
        ev->accept();
        return;
    }
    QGraphicsView::mouseDoubleClickEvent(ev);
}

// A dialog made larger keeps the whole picture in sight.
void _Canvas::resizeEvent(QResizeEvent* ev) {
    QGraphicsView::resizeEvent(ev);
    encaixar();
}

// --- AnotadorCaixa ---------------------------------------------------------------

AnotadorCaixa::AnotadorCaixa(Interacao& interacao, const QString& caminho,
                             const std::vector<models::Anotacao>& anotacoes, const QString& titulo,
                             QWidget* pai)
    : QDialog(pai), image_path(caminho), interacao_(interacao) {
    setWindowTitle(titulo);
    setMinimumSize(880, 620);
    scene = new CenaCaixa(this);
    // On failure largura_ and altura_ keep their initial values, which then size the scene and
    // centre the notice.
    if (!_mostrar(caminho)) {
        aviso_item_ = scene->addSimpleText(QStringLiteral("Imagem não encontrada."));
        QFont f = aviso_item_->font();
        f.setPointSize(28);
        aviso_item_->setFont(f);
        aviso_item_->setBrush(QColor(config::COLOR_MUTED));
        const QRectF r = aviso_item_->boundingRect();
        aviso_item_->setPos((largura_ - r.width()) / 2, (altura_ - r.height()) / 2);
        scene->setSceneRect(0, 0, largura_, altura_);
    }
    // Follows the photo's height so that balloons stay readable once it is reduced: 3000 pixels
    // give 132, while 400 would give 17.6 and get 22. Computed once, so changing the picture later
    // keeps the size.
    tamanho_balao_ = std::max(22.0, 0.044 * altura_);
    _montar_layout();
    // After _montar_layout, because _carregar updates the counter label created there.
    if (!anotacoes.empty()) _carregar(anotacoes);
}

// Each return of false comes before any member or item changes, so a failed change of picture
// leaves the current one in place.
bool AnotadorCaixa::_mostrar(const QString& caminho) {
    const auto tamanho = pdf::image::upright_size(caminho);
    if (!tamanho || tamanho->isEmpty()) return false;
    // Decoded once: opening the same photo again takes it from the cache.
    const QImage tela = imagens::reduzida(caminho, tamanho_tela(*tamanho));
    if (tela.isNull()) return false;

    // Created with the first photo that opens and reused by later ones. While it is null there is
    // no photo, which is what render_png and pedido test.
    if (!pic_item_) {
        pic_item_ = scene->addPixmap(QPixmap());
        pic_item_->setTransformationMode(Qt::SmoothTransformation);
        pic_item_->setZValue(0);
    }
    // For a 4000 by 3000 photo decoded at 2000 by 1500, the transform below scales by 2 on both
    // axes.
    pic_item_->setPixmap(QPixmap::fromImage(tela));
    // Scene units stay the photo's own pixels, whatever was decoded for the screen.
    pic_item_->setTransform(QTransform::fromScale(double(tamanho->width()) / tela.width(),
                                                  double(tamanho->height()) / tela.height()));
    pic_item_->setPos(0, 0);
    if (aviso_item_) {
        // removeItem hands the item back to the caller, so it is deleted here. The null pointer
        // keeps a later change of picture from doing it twice.
        scene->removeItem(aviso_item_);
        delete aviso_item_;
        aviso_item_ = nullptr;
    }
    largura_ = tamanho->width();
    altura_ = tamanho->height();
    scene->setSceneRect(0, 0, largura_, altura_);
    return true;
}

void AnotadorCaixa::_montar_layout() {
    auto* lay = new QVBoxLayout(this);
    auto* ajuda = new QLabel(
        QStringLiteral("Clique em “＋ Balão”, depois clique na imagem para posicionar a profundidade.  "
                       "Arraste para mover · duplo-clique edita · Delete remove."));
    ajuda->setWordWrap(true);
    ajuda->setStyleSheet(QStringLiteral("color:%1; font-size:12px;").arg(config::COLOR_MUTED));
    lay->addWidget(ajuda);

    auto* ferramentas = new QHBoxLayout;
    btn_add = _pbtn(QStringLiteral("＋ Balão"));
    auto* b_editar = _gbtn(QStringLiteral("✎ Editar texto"));
    auto* b_remover = _gbtn(QStringLiteral("🗑 Remover"));
    auto* b_limpar = _gbtn(QStringLiteral("↺ Limpar tudo"));
    auto* b_trocar = _gbtn(QStringLiteral("🖼 Trocar imagem"));
    for (QPushButton* b : {btn_add, b_editar, b_remover, b_limpar, b_trocar}) {
        // Buttons in a QDialog are auto-default, so Enter could press one of these tools. Cancelar
        // gets the same call below; the save button does not.
        b->setAutoDefault(false);
        ferramentas->addWidget(b);
    }
    ferramentas->addStretch();
    lay->addLayout(ferramentas);

    view = new _Canvas(scene, *this);
    lay->addWidget(view, 1);

    auto* rodape = new QHBoxLayout;
    lbl_contador = new QLabel(config::contagem(0, QStringLiteral("balão"), QStringLiteral("balões")));
    lbl_contador->setStyleSheet(QStringLiteral("color:%1; font-size:11px;").arg(config::COLOR_MUTED));
    rodape->addWidget(lbl_contador);
    rodape->addStretch();
    auto* b_cancelar = _gbtn(QStringLiteral("Cancelar"));
    b_cancelar->setAutoDefault(false);
    auto* b_salvar = _pbtn(QStringLiteral("✔ Salvar anotações"));
    rodape->addWidget(b_cancelar);
    rodape->addWidget(b_salvar);
    lay->addLayout(rodape);

    // Toggles, so a second click on the button leaves the mode without placing anything.
    connect(btn_add, &QPushButton::clicked, this, [this] { set_modo_add(!modo_add); });
    connect(b_editar, &QPushButton::clicked, this, [this] { _editar_selecionado(); });
    connect(b_remover, &QPushButton::clicked, this, [this] { _remover_selecionado(); });
    connect(b_limpar, &QPushButton::clicked, this, [this] { _limpar(); });
    connect(b_trocar, &QPushButton::clicked, this, [this] { _trocar_imagem(); });
    connect(b_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_salvar, &QPushButton::clicked, this, &QDialog::accept);
    view->encaixar();
}

// Fitted again here because the view gets its real size from the layout only when the dialog is
// shown.
void AnotadorCaixa::showEvent(QShowEvent* ev) {
    QDialog::showEvent(ev);
    view->encaixar();
}

void AnotadorCaixa::keyPressEvent(QKeyEvent* ev) {
    if (ev->key() == Qt::Key_Delete || ev->key() == Qt::Key_Backspace) {
        _remover_selecionado();
        ev->accept();
        return;
    }
    // Other keys keep QDialog's own handling, such as Escape to cancel.
    QDialog::keyPressEvent(ev);
}

void AnotadorCaixa::set_modo_add(bool ligado) {
    modo_add = ligado;
    btn_add->setText(ligado ? QStringLiteral("✓ clique na imagem…") : QStringLiteral("＋ Balão"));
    // Set on the viewport, the widget that is actually under the mouse, rather than on the view
    // around it.
    view->viewport()->setCursor(ligado ? Qt::CrossCursor : Qt::ArrowCursor);
}

// Without `texto` the user is asked for it, and cancelling returns null with nothing added. The
// balloon returned belongs to the scene.
BalloonItem* AnotadorCaixa::adicionar_balao_em(QPointF ponto, const std::optional<QString>& texto) {
    std::optional<QString> t = texto;
    if (!t)
        t = interacao_.entrada(this, QStringLiteral("Balão"), QStringLiteral("Profundidade / texto:"),
                               QStringLiteral("0,00"));
    if (!t) return nullptr;
    auto* balao = new BalloonItem(*t, tamanho_balao_);
    // Added before setPos, so that itemChange already has a scene rectangle for this and later
    // moves.
    scene->addItem(balao);
    balao->setPos(anotada::dentro_da_imagem(ponto, balao->_text_rect(), scene->sceneRect()));
    _atualiza_contador();
    return balao;
}

void AnotadorCaixa::editar_texto(BalloonItem* balao) {
    if (!balao) return;
    const auto t =
        interacao_.entrada(this, QStringLiteral("Editar balão"), QStringLiteral("Texto:"), balao->texto());
    if (t) balao->set_texto(*t);
}

std::vector<BalloonItem*> AnotadorCaixa::_balloons() const {
    std::vector<BalloonItem*> r;
    // Ascending order runs from the bottom of the stack up. Balloons share one z value, so this is
    // the order they were added in, and saving and loading them again keeps which one covers
    // which.
    for (QGraphicsItem* it : scene->items(Qt::AscendingOrder))
        if (auto* b = qgraphicsitem_cast<BalloonItem*>(it)) r.push_back(b);
    return r;
}

void AnotadorCaixa::_editar_selecionado() {
    // With several selected, the lowest in the stack is the one edited.
    for (BalloonItem* b : _balloons())
        if (b->isSelected()) {
            editar_texto(b);
            return;
        }
    interacao_.aviso_titulado(this, QStringLiteral("Editar"), QStringLiteral("Selecione um balão primeiro."),
                              false);
}

void AnotadorCaixa::_remover_selecionado() {
    std::vector<BalloonItem*> selecionados;
    for (BalloonItem* b : _balloons())
        if (b->isSelected()) selecionados.push_back(b);
    if (selecionados.empty())
        interacao_.aviso_titulado(this, QStringLiteral("Remover"),
                                  QStringLiteral("Selecione um balão primeiro."), false);
    // Runs zero times when nothing was selected, after the notice above.
    for (BalloonItem* b : selecionados) {
        scene->removeItem(b);
        delete b;
    }
    _atualiza_contador();
}

void AnotadorCaixa::_limpar() {
    if (!interacao_.pergunta(this, QStringLiteral("Limpar"), QStringLiteral("Remover todos os balões?")))
        return;
    // Takes out the balloons one by one, because scene->clear() would delete the photo's item too
    // and leave pic_item_ dangling.
    for (BalloonItem* b : _balloons()) {
        scene->removeItem(b);
        delete b;
    }
    _atualiza_contador();
}

void AnotadorCaixa::_trocar_imagem() {
    const QString pasta = image_path.isEmpty() ? QString() : QFileInfo(image_path).absolutePath();
    const auto escolhido =
        interacao_.abrir_arquivo(this, QStringLiteral("Selecionar imagem"), pasta, FILTRO_IMAGENS);
    if (!escolhido || escolhido->isEmpty()) return;
    if (!_mostrar(*escolhido)) {
        interacao_.aviso_titulado(this, QStringLiteral("Imagem"),
                                  QStringLiteral("Não foi possível abrir a imagem."), true);
        return;
    }
    // Changed only once the new photo is on screen, since render_png and pedido read the file at
    // this path and must get the picture the user sees. Balloons keep their pixel positions, not
    // their proportions: one at x = 3900 is moved in from the edge of a photo 2000 wide.
    image_path = *escolhido;
    // A smaller picture keeps every balloon on it.
    for (BalloonItem* b : _balloons())
        b->setPos(anotada::dentro_da_imagem(b->pos(), b->_text_rect(), scene->sceneRect()));
    view->encaixar();
}

void AnotadorCaixa::_atualiza_contador() {
    lbl_contador->setText(
        config::contagem(qsizetype(_balloons().size()), QStringLiteral("balão"), QStringLiteral("balões")));
}

void AnotadorCaixa::_carregar(const std::vector<models::Anotacao>& anotacoes) {
    for (const auto& a : anotacoes) {
        // Clamping cannot bring a NaN inside the picture, so such an entry is dropped. Finite
        // fractions outside 0 to 1 are accepted and moved to the edge.
        if (!std::isfinite(a.x) || !std::isfinite(a.y)) continue;
        auto* balao = new BalloonItem(a.texto, tamanho_balao_);
        scene->addItem(balao);
        // The stored fractions become pixels again: 0.25 on a photo 4000 wide is x = 1000.
        balao->setPos(anotada::dentro_da_imagem({a.x * largura_, a.y * altura_}, balao->_text_rect(),
                                                scene->sceneRect()));
    }
    _atualiza_contador();
}

std::vector<models::Anotacao> AnotadorCaixa::anotacoes() const {
    std::vector<models::Anotacao> r;
    for (const BalloonItem* b : _balloons()) {
        const QPointF p = b->pos();
        // The reverse of _carregar: x = 1000 on a photo 4000 wide gives 0.25. A side of zero gives
        // the middle, 0.5, instead of a division by zero.
        r.push_back({largura_ ? arredondar5(p.x() / largura_) : 0.5,
                     altura_ ? arredondar5(p.y() / altura_) : 0.5, b->texto()});
    }
    return r;
}

// Returns `destino` when written, else an empty string with the reason in `erro`. With no photo on
// screen both are empty, so an empty `erro` alone does not mean success.
QString AnotadorCaixa::render_png(const QString& destino, QString* erro) {
    auto falha = [&](const QString& motivo) {
        if (erro) *erro = motivo;
        return QString();
    };
    if (erro) erro->clear();
    if (!pic_item_) return {};
    // Read without a size limit, unlike the reduced pixmap the scene shows.
    const QImage foto = pdf::image::read_upright(image_path);
    if (foto.isNull()) return falha(QStringLiteral("Não foi possível ler a imagem %1.").arg(image_path));

    // Opaque: the picture covers the white ground, so no alpha is stored.
    QImage img(largura_, altura_, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    scene->clearSelection();
    // Tells BalloonItem::paint to use the plain border colour and fixed width. It has to be reset
    // after the render, or the balloons on screen would stop showing their selection.
    scene->_flattening = true;
    for (BalloonItem* b : _balloons()) {
        b->setSelected(false);
        b->update();
    }
    const QRectF area(0, 0, largura_, altura_);
    // The photo from its file at full size; the scene adds the balloons.
    p.drawImage(area, foto);
    // Hidden during the render, or the reduced pixmap would be painted over the full-size photo
    // just drawn.
    pic_item_->hide();
    // Source and target are the same rectangle, so one scene unit falls on one pixel of the image.
    scene->render(&p, area, area);
    pic_item_->show();
    p.end();
    scene->_flattening = false;

    // Encoded in memory, then written through the program's one writer: the
    // old picture stays unless the new one is whole and on disk.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter escritor(&buffer, "png");
        // Light compression: a 12-megapixel photo is written in a fraction of
        // the time at a slightly larger size.
        escritor.setQuality(80);
        if (!escritor.write(img))
            return falha(
                QStringLiteral("Não foi possível gravar %1: a imagem não pôde ser codificada em PNG.")
                    .arg(destino));
    }
    try {
        io::gravar_atomico(config::text_path(destino), png.toStdString());
    } catch (const io::ErroGravacao& e) {
        return falha(QString::fromStdString(e.what()));
    }
    return destino;
}

// Copies all that the writing needs, so the request can outlive the dialog. Empty when no photo
// could be shown.
std::optional<anotada::Pedido> AnotadorCaixa::pedido(const QString& destino) const {
    if (!pic_item_) return std::nullopt;
    anotada::Pedido p;
    p.foto = image_path;
    p.tamanho = {largura_, altura_};
    p.tamanho_balao = tamanho_balao_;
    // The positions are already pixels of the photo at its own size, as Balao expects.
    for (const BalloonItem* b : _balloons()) p.baloes.push_back({b->pos(), b->texto()});
    p.destino = destino;
    return p;
}

// --- entry point -------------------------------------------------------------------

void aviso_anotada_nao_gravada(QWidget* pai, Interacao& interacao, const QString& erro) {
    interacao.aviso(pai,
                    QStringLiteral("As anotações foram salvas, mas a imagem anotada não foi gravada; "
                                   "a anterior foi mantida.\n") +
                        erro,
                    true);
}

ResultadoAnotador abrir_anotador(QWidget* pai, Interacao& interacao, const QString& image_path,
                                 const std::vector<models::Anotacao>& anotacoes, const QString& png_destino,
                                 const QString& titulo, bool em_segundo_plano) {
    if (image_path.isEmpty() || !QFileInfo(image_path).isFile()) {
        interacao.aviso(pai, QStringLiteral("Selecione uma imagem válida antes de anotar."), true);
        return {false, anotacoes, {}, {}};
    }
    AnotadorCaixa dlg(interacao, image_path, anotacoes, titulo, pai);
    // Cancelling gives back the annotations that came in, so the caller can store the result's
    // list in either case.
    if (!interacao.executar(dlg)) return {false, anotacoes, {}, {}};
    ResultadoAnotador r{true, dlg.anotacoes(), {}, {}};
    // Without a destination the annotations are the whole result and no picture is made.
    if (png_destino.isEmpty()) return r;
    r.pedido = dlg.pedido(png_destino);
    // In the background case the caller receives `pedido` with `png` still empty, and the writing
    // is left to it.
    if (em_segundo_plano || !r.pedido) return r;
    // `png` is filled in only after a successful write. On failure the new annotations are still
    // returned as accepted, and the user is told about the picture.
    const QString erro = anotada::gravar(*r.pedido);
    if (erro.isEmpty())
        r.png = png_destino;
    else
        aviso_anotada_nao_gravada(pai, interacao, erro);
    return r;
}

}  // namespace taludex::ui
