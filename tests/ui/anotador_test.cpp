// The core-box annotator: balloons placed, dragged, selected, edited and
// removed with real mouse and key events on its view, the list it hands back,
// and the flattened picture it writes.
#include "ui/taludex_anotador.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

#include "pagina_estrutura.h"
#include "support/test_support.h"
#include "support/interacao_roteirizada.h"
#include "ui/taludex_interacao.h"

namespace {

using namespace taludex;
using namespace taludex::ui;
using models::Anotacao;
using taludex::test::InteracaoRoteirizada;
using test::TempDir;
namespace fs = std::filesystem;

const QColor FUNDO("#C8B89A");  // the test photos' colour

// save is given no format, so Qt takes it from the suffix of nome, which must name one it can
// write. A second call with the same name in the same folder overwrites the first picture.
QString foto(const TempDir& dir, int w, int h, const std::string& nome = "caixa.png") {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(FUNDO);
    const QString p = config::path_text(dir / nome);
    EXPECT_TRUE(img.save(p));
    return p;
}

QString girada() {
    return config::path_text(test::fixture("ui", "caixa_girada.jpg"));
}

// Sends one mouse event to the view's viewport at the point where the scene
// point is shown.
void mouse(AnotadorCaixa& d, QEvent::Type tipo, QPointF cena, Qt::MouseButton botao,
           Qt::MouseButtons botoes) {
    // A graphics view takes its mouse input through its viewport, so the event is sent there and
    // its position is in viewport coordinates.
    QWidget* vp = d.view->viewport();
    const QPointF p = d.view->viewportTransform().map(cena);
    // botao is the button that changed and botoes are those held after the change: left and left
    // for a press, none and left for a move, left and none for a release. A move without the held
    // button would not count as a drag.
    QMouseEvent ev(tipo, p, vp->mapToGlobal(p), botao, botoes, Qt::NoModifier);
    QApplication::sendEvent(vp, &ev);
}
void clicar(AnotadorCaixa& d, QPointF cena) {
    mouse(d, QEvent::MouseButtonPress, cena, Qt::LeftButton, Qt::LeftButton);
    mouse(d, QEvent::MouseButtonRelease, cena, Qt::LeftButton, Qt::NoButton);
}
// The way is cut into five moves, as a real drag would be. Dividing by 5.0 keeps the fraction,
// where whole numbers would give 0 until the last step: from (100, 80) to (320, 210) the first
// move goes to (144, 106).
void arrastar(AnotadorCaixa& d, QPointF de, QPointF para) {
    mouse(d, QEvent::MouseButtonPress, de, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 5; ++i)
        mouse(d, QEvent::MouseMove, de + (para - de) * (i / 5.0), Qt::NoButton, Qt::LeftButton);
    mouse(d, QEvent::MouseButtonRelease, para, Qt::LeftButton, Qt::NoButton);
}
// Follows the order in which Qt reports a double click: press, release, double click, release. The
// view therefore handles a plain click first, with whatever that click does to the selection.
void duplo_clique(AnotadorCaixa& d, QPointF cena) {
    clicar(d, cena);
    mouse(d, QEvent::MouseButtonDblClick, cena, Qt::LeftButton, Qt::LeftButton);
    mouse(d, QEvent::MouseButtonRelease, cena, Qt::LeftButton, Qt::NoButton);
}

// A scene unit shown on screen: the precision a click can reach.
double passo_tela(const AnotadorCaixa& d) {
    // m11 is the number of screen pixels for one scene unit, so a photo shown at half size gives 2
    // photo pixels. It stands for both axes as long as the view is scaled evenly and not rotated.
    return 1.0 / d.view->viewportTransform().m11();
}

// Holds what one annotator window needs: a folder for its files, the scripted answers to its
// questions and the window itself. Tests queue answers in roteiro before the action that asks for
// them, then read from it what was asked or warned.
class Anotador : public ::testing::Test {
protected:
    // Opening a second window destroys the first, so references and balloon pointers got from an
    // earlier call must not be used after it.
    AnotadorCaixa& abrir(const QString& caminho, const std::vector<Anotacao>& lista = {}) {
        // The new window is built before the assignment destroys the old one, which lets a caller
        // pass a path that belongs to the old window.
        d = std::make_unique<AnotadorCaixa>(roteiro, caminho, lista,
                                            QStringLiteral("Anotar caixa — Caixa 1"));
        // The window must be shown and its events handled before a test goes on: only then does
        // the view have its final size, on which the mapping of clicks depends.
        d->show();
        QApplication::processEvents();
        return *d;
    }
    // Texts come in the order of _balloons(), so comparing lists also checks that order.
    QStringList textos() const {
        QStringList r;
        for (auto* b : d->_balloons()) r << b->texto();
        return r;
    }

    // Members are destroyed in reverse order, so the window goes first, while the roteiro it talks
    // to still exists. Keep d last.
    TempDir dir;
    InteracaoRoteirizada roteiro;
    std::unique_ptr<AnotadorCaixa> d;
};

TEST_F(Anotador, JanelaBotoesETextos) {
    AnotadorCaixa& a = abrir(foto(dir, 400, 300));
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Anotar caixa — Caixa 1"));
    EXPECT_GE(a.minimumWidth(), 880);
    EXPECT_GE(a.minimumHeight(), 620);
    test::conferir_botoes(&a, {{"＋ Balão", "Primary", ""},
                               {"✎ Editar texto", "Ghost", ""},
                               {"🗑 Remover", "Ghost", ""},
                               {"↺ Limpar tudo", "Ghost", ""},
                               {"🖼 Trocar imagem", "Ghost", ""}});
    test::conferir_botoes(&a, {{"Cancelar", "Ghost", ""}, {"✔ Salvar anotações", "Primary", ""}});
    test::conferir_rotulos(&a,
                           {{"Clique em “＋ Balão”, depois clique na imagem para posicionar a profundidade.  "
                             "Arraste para mover · duplo-clique edita · Delete remove.",
                             ""},
                            {"0 balões", ""}});
    EXPECT_FALSE(a.modo_add);
    // The picture fills the view, its aspect ratio kept, the scene in photo pixels.
    EXPECT_EQ(a.scene->sceneRect(), QRectF(0, 0, 400, 300));
    // The outline of the whole scene in viewport pixels, which shows how large the photo appears
    // on screen.
    const QRect visivel = a.view->mapFromScene(a.scene->sceneRect()).boundingRect();
    const QSize vp = a.view->viewport()->size();
    // With the aspect ratio kept, just one side has to reach the viewport's edge, and either may
    // be the one. The 6 pixels leave room for a margin, and the checks below allow 1 for rounding
    // so that nothing is cut off.
    EXPECT_TRUE(std::abs(visivel.width() - vp.width()) <= 6 || std::abs(visivel.height() - vp.height()) <= 6)
        << visivel.width() << "x" << visivel.height() << " em " << vp.width() << "x" << vp.height();
    EXPECT_LE(visivel.width(), vp.width() + 1);
    EXPECT_LE(visivel.height(), vp.height() + 1);
}

TEST_F(Anotador, CentroDaFotoVaiEVolta) {
    AnotadorCaixa& a = abrir(foto(dir, 400, 300));
    a.adicionar_balao_em(QPointF(200, 150), QStringLiteral("7,40"));
    // The list holds fractions of the photo's size: 200 / 400 and 150 / 300 are both 0.5, which a
    // double holds exactly, so the entry can be compared with equality.
    const auto lista = a.anotacoes();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0], (Anotacao{0.5, 0.5, "7,40"}));

    // The path is read from the first window while it still exists; from here on a is gone and
    // only b may be used.
    AnotadorCaixa& b = abrir(a.image_path, lista);
    ASSERT_EQ(b._balloons().size(), 1u);
    EXPECT_EQ(b._balloons()[0]->pos(), QPointF(200, 150));
    EXPECT_EQ(b.lbl_contador->text(), QStringLiteral("1 balão"));
}

TEST_F(Anotador, CliqueNoModoAdicionarPoeUmBalao) {
    AnotadorCaixa& a = abrir(foto(dir, 400, 300));
    QTest::mouseClick(a.btn_add, Qt::LeftButton);
    EXPECT_TRUE(a.modo_add);
    EXPECT_EQ(a.btn_add->text(), QStringLiteral("✓ clique na imagem…"));
    EXPECT_EQ(a.view->viewport()->cursor().shape(), Qt::CrossCursor);

    // The text is asked for during the click itself, so the answer has to be queued first.
    roteiro.entradas.push_back(QStringLiteral("3,45"));
    clicar(a, QPointF(100, 75));
    ASSERT_EQ(roteiro.pedidos_entrada.size(), 1u);
    EXPECT_EQ(roteiro.pedidos_entrada[0].titulo, QStringLiteral("Balão"));
    EXPECT_EQ(roteiro.pedidos_entrada[0].rotulo, QStringLiteral("Profundidade / texto:"));
    EXPECT_EQ(roteiro.pedidos_entrada[0].inicial, QStringLiteral("0,00"));
    ASSERT_EQ(a._balloons().size(), 1u);
    // The click lands on a whole screen pixel, so the balloon can be off by what one such pixel
    // covers in the photo.
    EXPECT_NEAR(a._balloons()[0]->pos().x(), 100, passo_tela(a));
    EXPECT_NEAR(a._balloons()[0]->pos().y(), 75, passo_tela(a));
    EXPECT_EQ(textos(), QStringList{"3,45"});
    EXPECT_EQ(a.lbl_contador->text(), QStringLiteral("1 balão"));
    // One click, one balloon: add mode is off again.
    EXPECT_FALSE(a.modo_add);
    EXPECT_EQ(a.btn_add->text(), QStringLiteral("＋ Balão"));
    EXPECT_EQ(a.view->viewport()->cursor().shape(), Qt::ArrowCursor);
    // No answer is queued for this click: outside add mode it must neither ask nor place anything.
    clicar(a, QPointF(300, 200));
    EXPECT_EQ(a._balloons().size(), 1u);
    EXPECT_EQ(roteiro.pedidos_entrada.size(), 1u);

    // The button also switches add mode off again.
    QTest::mouseClick(a.btn_add, Qt::LeftButton);
    // The first click of the pair turns the mode on, the second must turn it off without any click
    // on the picture.
    QTest::mouseClick(a.btn_add, Qt::LeftButton);
    EXPECT_FALSE(a.modo_add);
}

TEST_F(Anotador, CancelarOTextoNaoPoeNadaEDesligaOModo) {
    AnotadorCaixa& a = abrir(foto(dir, 400, 300));
    a.set_modo_add(true);
    // std::nullopt stands for a cancelled box. An empty string would be an answer, and is treated
    // differently.
    roteiro.entradas.push_back(std::nullopt);
    clicar(a, QPointF(200, 150));
    EXPECT_EQ(roteiro.pedidos_entrada.size(), 1u);
    EXPECT_TRUE(a._balloons().empty());
    EXPECT_FALSE(a.modo_add);
    EXPECT_EQ(a.lbl_contador->text(), QStringLiteral("0 balões"));
}

TEST_F(Anotador, ArrastarMoveOBalao) {
    AnotadorCaixa& a = abrir(foto(dir, 400, 300));
    BalloonItem* b = a.adicionar_balao_em(QPointF(100, 80), QStringLiteral("8,50"));
    arrastar(a, QPointF(100, 80), QPointF(320, 210));
    // The press and the release are each rounded to a screen pixel, so the error can be twice that
    // of a single click.
    EXPECT_NEAR(b->pos().x(), 320, 2 * passo_tela(a));
    EXPECT_NEAR(b->pos().y(), 210, 2 * passo_tela(a));
    // Dragged past the picture's corner it stops with its whole label on the picture.
    arrastar(a, b->pos(), QPointF(440, -30));
    // _text_rect is relative to the balloon's own position, so it is moved there to get the label
    // in photo pixels.
    const QRectF r = b->_text_rect().translated(b->pos());
    // The border takes 1 pixel beyond the label, hence 400 - 1 = 399 on the right and 0 + 1 = 1 at
    // the top.
    EXPECT_NEAR(r.right(), 399, 0.01);
    EXPECT_NEAR(r.top(), 1, 0.01);
    // What is stored is the centre, half a label in from the edges, so even in the corner x stays
    // under 1 and y above 0.
    const Anotacao guardada = a.anotacoes()[0];
    EXPECT_GT(guardada.x, 0.5);
    EXPECT_LT(guardada.x, 1.0);
    EXPECT_GT(guardada.y, 0.0);
}

TEST_F(Anotador, SelecaoPorRetanguloEDeleteRemove) {
    AnotadorCaixa& a = abrir(foto(dir, 400, 300));
    a.adicionar_balao_em(QPointF(80, 60), QStringLiteral("0,00"));
    a.adicionar_balao_em(QPointF(140, 100), QStringLiteral("1,00"));
    a.adicionar_balao_em(QPointF(330, 250), QStringLiteral("FIM"));
    // A band dragged on empty ground around the first two.
    arrastar(a, QPointF(20, 20), QPointF(200, 150));
    int selecionados = 0;
    // The band runs from (20, 20) to (200, 150), which takes in the balloons at (80, 60) and (140,
    // 100) and leaves out the one at (330, 250). It has to start off any balloon, or the drag
    // would move that balloon instead.
    for (auto* b : a._balloons()) selecionados += b->isSelected();
    EXPECT_EQ(selecionados, 2);

    QTest::keyClick(a.view, Qt::Key_Delete);
    EXPECT_EQ(textos(), QStringList{"FIM"});
    EXPECT_EQ(a.lbl_contador->text(), QStringLiteral("1 balão"));

    // After the removal the remaining balloon has index 0, whatever its place was before.
    clicar(a, QPointF(330, 250));
    EXPECT_TRUE(a._balloons()[0]->isSelected());
    QTest::keyClick(a.view, Qt::Key_Backspace);
    EXPECT_TRUE(a._balloons().empty());
    EXPECT_EQ(a.lbl_contador->text(), QStringLiteral("0 balões"));
    // Both removals had a selection, so neither key may have warned; this also leaves the list
    // empty for the check that follows.
    EXPECT_TRUE(roteiro.avisos_titulados.empty());

    // Nothing selected: the key says so.
    QTest::keyClick(a.view, Qt::Key_Delete);
    ASSERT_EQ(roteiro.avisos_titulados.size(), 1u);
    EXPECT_EQ(roteiro.avisos_titulados[0].titulo, QStringLiteral("Remover"));
    EXPECT_EQ(roteiro.avisos_titulados[0].texto, QStringLiteral("Selecione um balão primeiro."));
    EXPECT_FALSE(roteiro.avisos_titulados[0].erro);
}

TEST_F(Anotador, DuploCliqueEditaOTexto) {
    AnotadorCaixa& a = abrir(foto(dir, 400, 300));
    BalloonItem* b = a.adicionar_balao_em(QPointF(200, 150), QStringLiteral("7,40"));
    // The double click opens the box and takes this answer at once. The position is checked
    // afterwards because the presses on the balloon could also have dragged it.
    roteiro.entradas.push_back(QStringLiteral("FIM"));
    duplo_clique(a, QPointF(200, 150));
    ASSERT_EQ(roteiro.pedidos_entrada.size(), 1u);
    EXPECT_EQ(roteiro.pedidos_entrada[0].titulo, QStringLiteral("Editar balão"));
    EXPECT_EQ(roteiro.pedidos_entrada[0].rotulo, QStringLiteral("Texto:"));
    EXPECT_EQ(roteiro.pedidos_entrada[0].inicial, QStringLiteral("7,40"));
    EXPECT_EQ(b->texto(), QStringLiteral("FIM"));
    EXPECT_EQ(b->pos(), QPointF(200, 150));

    // On empty ground a double click asks nothing.
    duplo_clique(a, QPointF(40, 250));
    EXPECT_EQ(roteiro.pedidos_entrada.size(), 1u);
    // Cancelling the box keeps the text.
    roteiro.entradas.push_back(std::nullopt);
    duplo_clique(a, QPointF(200, 150));
    EXPECT_EQ(b->texto(), QStringLiteral("FIM"));
}

TEST_F(Anotador, TextoVazio) {
    AnotadorCaixa& a = abrir(foto(dir, 400, 300), {{0.25, 0.5, ""}, {0.75, 0.5, "2,00"}});
    // An empty stored text reopens as "0,00"...
    EXPECT_EQ(textos(), (QStringList{"0,00", "2,00"}));
    // ...while a text edited to nothing stays empty.
    a._balloons()[1]->setSelected(true);
    // An empty string is an accepted answer, so it replaces the text, where std::nullopt would
    // have kept "2,00".
    roteiro.entradas.push_back(QString());
    a._editar_selecionado();
    const auto lista = a.anotacoes();
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[1], (Anotacao{0.75, 0.5, ""}));
    // The replacement made on opening is handed back too, so the returned list can differ from the
    // one passed in even if nobody touched that balloon.
    EXPECT_EQ(lista[0].texto, QStringLiteral("0,00"));
}

TEST_F(Anotador, AcoesSemSelecaoAvisam) {
    AnotadorCaixa& a = abrir(foto(dir, 400, 300));
    // Placing a balloon does not select it, so there is something to edit or remove and still both
    // buttons must warn.
    a.adicionar_balao_em(QPointF(10, 10), QStringLiteral("x"));
    QTest::mouseClick(test::achar_botao(&a, QStringLiteral("✎ Editar texto")), Qt::LeftButton);
    QTest::mouseClick(test::achar_botao(&a, QStringLiteral("🗑 Remover")), Qt::LeftButton);
    ASSERT_EQ(roteiro.avisos_titulados.size(), 2u);
    EXPECT_EQ(roteiro.avisos_titulados[0].titulo, QStringLiteral("Editar"));
    EXPECT_EQ(roteiro.avisos_titulados[1].titulo, QStringLiteral("Remover"));
    for (const auto& av : roteiro.avisos_titulados)
        EXPECT_EQ(av.texto, QStringLiteral("Selecione um balão primeiro."));
    EXPECT_TRUE(roteiro.pedidos_entrada.empty());
    EXPECT_EQ(a._balloons().size(), 1u);
}

TEST_F(Anotador, LimparTudoPergunta) {
    AnotadorCaixa& a = abrir(foto(dir, 400, 300), {{0.1, 0.1, "a"}, {0.2, 0.2, "b"}});
    QPushButton* limpar = test::achar_botao(&a, QStringLiteral("↺ Limpar tudo"));
    // Answers are used up in order: the first click is refused and keeps both balloons, the second
    // is confirmed and clears them.
    roteiro.respostas = {false, true};
    QTest::mouseClick(limpar, Qt::LeftButton);
    EXPECT_EQ(a._balloons().size(), 2u);
    QTest::mouseClick(limpar, Qt::LeftButton);
    EXPECT_TRUE(a._balloons().empty());
    EXPECT_EQ(a.lbl_contador->text(), QStringLiteral("0 balões"));
    ASSERT_EQ(roteiro.perguntas.size(), 2u);
    EXPECT_EQ(roteiro.perguntas[0].titulo, QStringLiteral("Limpar"));
    EXPECT_EQ(roteiro.perguntas[0].texto, QStringLiteral("Remover todos os balões?"));
}

TEST_F(Anotador, TamanhoDoBalaoSegueAAlturaDaFoto) {
    // The size is 4.4 % of the photo's height, with a floor of 22, cut to whole points: 600 gives
    // 26.4 and so 26, 1000 gives 44, 500 just reaches 22, and 400 (17.6) and 100 (4.4) are raised
    // to it.
    const struct {
        int altura;
        int pontos;
    } casos[] = {{600, 26}, {400, 22}, {500, 22}, {1000, 44}, {100, 22}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.altura);
        AnotadorCaixa& a = abrir(foto(dir, 300, c.altura, std::to_string(c.altura) + ".png"));
        BalloonItem* b = a.adicionar_balao_em(QPointF(5, 5), QStringLiteral("7,40"));
        EXPECT_EQ(b->fonte().pointSize(), c.pontos);
        EXPECT_TRUE(b->fonte().bold());
        // The area to repaint goes 3 beyond the label on each side, because the border is drawn
        // outside it and would otherwise leave traces when the balloon moves.
        EXPECT_EQ(b->boundingRect(), b->_text_rect().adjusted(-3, -3, 3, 3));
        // The label is centred on the item's origin, which is what makes pos() the centre of the
        // balloon and the point that is stored.
        EXPECT_NEAR(b->_text_rect().center().x(), 0, 1e-9);
        EXPECT_NEAR(b->_text_rect().center().y(), 0, 1e-9);
        EXPECT_EQ(b->zValue(), 10);
        EXPECT_TRUE(b->flags().testFlag(QGraphicsItem::ItemIsMovable));
        EXPECT_TRUE(b->flags().testFlag(QGraphicsItem::ItemIsSelectable));
    }
    // A small size never gives a font under 7 points.
    EXPECT_EQ(BalloonItem("x", 3.9).fonte().pointSize(), 7);
}

TEST_F(Anotador, EntradasRuinsSaoPuladas) {
    const double nan = std::nan("");
    // One coordinate that is not a finite number is enough to drop the whole entry, while the
    // entries after it are still read: 0.5 x 400 = 200 and 0.25 x 300 = 75.
    AnotadorCaixa& a = abrir(foto(dir, 400, 300), {{nan, 0.5, "a"}, {0.5, INFINITY, "b"}, {0.5, 0.25, "c"}});
    EXPECT_EQ(textos(), QStringList{"c"});
    EXPECT_EQ(a._balloons()[0]->pos(), QPointF(200, 75));
}

TEST_F(Anotador, TrocarImagem) {
    AnotadorCaixa& a = abrir(foto(dir, 400, 300), {{0.5, 0.5, "7,40"}});
    // Kept for comparison after the swap: the size comes from the first photo's height of 300,
    // whereas a height of 1000 would give twice as much.
    const double tamanho = a.tamanho_balao();
    test::write_file(dir / "lixo.png", "não é imagem");
    // One answer for each click below: cancelled, a file that is no picture, and a good one. The
    // good one is written here, while the list is being built.
    roteiro.arquivos = {std::nullopt, config::path_text(dir / "lixo.png"), foto(dir, 800, 1000, "outra.png")};
    QPushButton* trocar = test::achar_botao(&a, QStringLiteral("🖼 Trocar imagem"));

    QTest::mouseClick(trocar, Qt::LeftButton);  // nothing chosen
    QTest::mouseClick(trocar, Qt::LeftButton);  // not a picture
    // Neither of the first two answers may change anything: photo, size and path are the old ones.
    // Just one warning follows, since cancelling is silent.
    EXPECT_EQ(a.tamanho_imagem(), QSize(400, 300));
    EXPECT_EQ(a.image_path, config::path_text(dir / "caixa.png"));
    ASSERT_EQ(roteiro.avisos_titulados.size(), 1u);
    EXPECT_EQ(roteiro.avisos_titulados[0].titulo, QStringLiteral("Imagem"));
    EXPECT_EQ(roteiro.avisos_titulados[0].texto, QStringLiteral("Não foi possível abrir a imagem."));
    EXPECT_TRUE(roteiro.avisos_titulados[0].erro);

    QTest::mouseClick(trocar, Qt::LeftButton);
    EXPECT_EQ(a.image_path, config::path_text(dir / "outra.png"));
    EXPECT_EQ(a.tamanho_imagem(), QSize(800, 1000));
    EXPECT_EQ(a.scene->sceneRect(), QRectF(0, 0, 800, 1000));
    // The balloons keep their pixels and their size.
    EXPECT_EQ(a._balloons()[0]->pos(), QPointF(200, 150));
    EXPECT_EQ(a.tamanho_balao(), tamanho);
    // The pixels stay, so the fractions change with the new size: 200 / 800 = 0.25 and 150 / 1000
    // = 0.15, where both were 0.5 before.
    EXPECT_EQ(a.anotacoes()[0], (Anotacao{0.25, 0.15, "7,40"}));
    ASSERT_EQ(roteiro.pedidos_arquivo.size(), 3u);
    EXPECT_EQ(roteiro.pedidos_arquivo[0].titulo, QStringLiteral("Selecionar imagem"));
    EXPECT_EQ(roteiro.pedidos_arquivo[0].filtro, QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.webp)"));
}

TEST_F(Anotador, ArquivoQueNaoEImagem) {
    test::write_file(dir / "lixo.jpg", "texto");
    AnotadorCaixa& a = abrir(config::path_text(dir / "lixo.jpg"), {{0.5, 0.5, "1,00"}});
    EXPECT_FALSE(a.tem_imagem());
    // Without a photo the scene has a fixed size, and fractions are still turned into pixels with
    // it: 0.5 of 1000 x 600 puts the balloon at (500, 300).
    EXPECT_EQ(a.tamanho_imagem(), QSize(1000, 600));
    EXPECT_EQ(a.scene->sceneRect(), QRectF(0, 0, 1000, 600));
    bool aviso = false;
    for (auto* it : a.scene->items())
        if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(it))
            aviso = t->text() == "Imagem não encontrada.";
    EXPECT_TRUE(aviso);
    EXPECT_EQ(a._balloons()[0]->pos(), QPointF(500, 300));
    // Starts with some text so that finding it empty proves render_png cleared it. Having no photo
    // gives an empty path but is not reported as an error.
    QString erro = "x";
    EXPECT_EQ(a.render_png(config::path_text(dir / "s.png"), &erro), QString());
    EXPECT_TRUE(erro.isEmpty());
    EXPECT_FALSE(fs::exists(dir / "s.png"));

    // A picture chosen now takes the placeholder's place.
    roteiro.arquivos = {foto(dir, 200, 100)};
    a._trocar_imagem();
    EXPECT_TRUE(a.tem_imagem());
    // The notice is the only item of this type looked for, so none may be left in the scene once a
    // photo is loaded.
    for (auto* it : a.scene->items()) EXPECT_EQ(dynamic_cast<QGraphicsSimpleTextItem*>(it), nullptr);
}

// --- the flattened picture ---------------------------------------------------

bool perto(QRgb c, const QColor& alvo, int tol = 40) {
    // Compares channel by channel and ignores alpha. The default is wide, for colours softened by
    // JPEG or by smoothed edges; checks on flat colour in a PNG pass a small tol.
    return std::abs(qRed(c) - alvo.red()) <= tol && std::abs(qGreen(c) - alvo.green()) <= tol &&
           std::abs(qBlue(c) - alvo.blue()) <= tol;
}

TEST_F(Anotador, PngUprightNaResolucaoDaFoto) {
    AnotadorCaixa& a = abrir(girada());
    EXPECT_EQ(a.tamanho_imagem(), QSize(40, 60));
    // Neither folder exists yet, so this also checks that render_png creates the whole path to its
    // file.
    const fs::path destino = dir / "nova" / "pasta" / "caixa_anotada.png";
    EXPECT_EQ(a.render_png(config::path_text(destino)), config::path_text(destino));
    const QImage png(config::path_text(destino));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), QSize(40, 60));
    // Red above, blue below: turned as the phone meant it.
    EXPECT_TRUE(perto(png.pixel(5, 5), QColor("#E02020"))) << std::hex << png.pixel(5, 5);
    EXPECT_TRUE(perto(png.pixel(35, 50), QColor("#2040E0"))) << std::hex << png.pixel(35, 50);
    EXPECT_FALSE(png.hasAlphaChannel());
}

// A balloon asked for at the picture's edge, or stored there by an older
// version, stands with its whole label on the picture, on screen and in the
// flattened picture: "5,45 FIM" is never cut to "5,45 F".
TEST_F(Anotador, BalaoNaBordaFicaInteiroNaFoto) {
    struct Caso {
        const char* nome;
        QPointF pedido;  // where it is placed or stored, in pixels of a 400 x 300 photo
        bool guardado;   // read from a stored list instead of placed
    };
    const Caso casos[] = {
        {"colocado na borda direita", {399, 150}, false},
        {"colocado no canto de cima", {0, 0}, false},
        {"guardado fora da foto", {440, -30}, true},
        {"no meio, onde ja cabe", {200, 150}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = foto(dir, 400, 300);
        // A stored balloon is given in fractions, so (440, -30) becomes 440 / 400 = 1.1 and -30 /
        // 300 = -0.1, outside the range of 0 to 1 that lies on the photo.
        AnotadorCaixa& a = c.guardado ? abrir(caminho, {{c.pedido.x() / 400, c.pedido.y() / 300, "5,45 FIM"}})
                                      : abrir(caminho);
        if (!c.guardado) a.adicionar_balao_em(c.pedido, QStringLiteral("5,45 FIM"));
        ASSERT_EQ(a._balloons().size(), 1u);
        BalloonItem* b = a._balloons()[0];
        const QRectF r = b->_text_rect().translated(b->pos());
        // The label is widened by 1 on each side to count its border, which has to be on the photo
        // as well.
        EXPECT_TRUE(QRectF(0, 0, 400, 300).contains(r.adjusted(-1, -1, 1, 1)))
            << r.left() << "," << r.top() << " " << r.right() << "," << r.bottom();
        // Moved no more than it takes.
        const QPointF esperado =
            ui::anotada::dentro_da_imagem(c.pedido, b->_text_rect(), QRectF(0, 0, 400, 300));
        EXPECT_NEAR(b->pos().x(), esperado.x(), 1e-6);
        EXPECT_NEAR(b->pos().y(), esperado.y(), 1e-6);

        // The flattened picture shows the whole label: white from its left
        // border to its right one along its middle line.
        const QImage img = ui::anotada::achatar(*a.pedido(config::path_text(dir / "achatada.jpg")));
        ASSERT_EQ(img.size(), QSize(400, 300));
        // A row through the middle of the label crosses its left and right borders at their
        // straight part.
        const int y = int(std::round(b->pos().y()));
        int esquerda = -1, direita = -1;
        // Only the first and the last matching column are kept, so the letters in between do not
        // matter. The photo cannot match: its blue of 154 is 101 from white, and its red of 200 is
        // 184 from the border's 16.
        for (int x = 0; x < img.width(); ++x)
            if (perto(img.pixel(x, y), QColor(Qt::white), 40) ||
                perto(img.pixel(x, y), QColor("#102033"), 60)) {
                if (esquerda < 0) esquerda = x;
                direita = x;
            }
        // The 2.5 pixels allow for the border's thickness, smoothed edges and JPEG noise; a lost
        // letter would move the right end by more.
        EXPECT_NEAR(esquerda, r.left(), 2.5);
        EXPECT_NEAR(direita, r.right(), 2.5);
    }
}

TEST_F(Anotador, PngDeFotoGrandeSemZoomDaTela) {
    // Larger than what the screen is given: the PNG is still the photo's size.
    AnotadorCaixa& a = abrir(foto(dir, 4400, 1200, "larga.png"), {{0.5, 0.5, "12,30"}});
    EXPECT_EQ(a.tamanho_imagem(), QSize(4400, 1200));
    EXPECT_EQ(a._balloons()[0]->pos(), QPointF(2200, 600));
    const fs::path destino = dir / "larga_anotada.png";
    ASSERT_FALSE(a.render_png(config::path_text(destino)).isEmpty());
    const QImage png(config::path_text(destino));
    EXPECT_EQ(png.size(), QSize(4400, 1200));
    // PNG loses nothing, so 3 is enough. This far corner also shows that the photo reaches the
    // full size and was not just padded.
    EXPECT_TRUE(perto(png.pixel(4390, 1190), FUNDO, 3));
    // Looks in the balloon's middle column, 4 pixels below the label's top edge: past the border
    // and still above the letters, where the label must be plain white.
    EXPECT_TRUE(perto(png.pixel(2200, 600 - int(a._balloons()[0]->_text_rect().height() / 2) + 4),
                      QColor(Qt::white), 3));
}

TEST_F(Anotador, BalaoSelecionadoSaiComBordaEscura) {
    AnotadorCaixa& a = abrir(foto(dir, 400, 300));
    BalloonItem* b = a.adicionar_balao_em(QPointF(200, 150), QStringLiteral("7,40"));
    b->setSelected(true);
    const fs::path destino = dir / "sel.png";
    ASSERT_FALSE(a.render_png(config::path_text(destino)).isEmpty());
    const QImage png(config::path_text(destino));
    ASSERT_EQ(png.size(), QSize(400, 300));
    // The label is centred on the balloon, so its rectangle is moved to (200, 150) and widened to
    // whole pixels, which leaves no part of the border out of the count.
    const QRect r = b->boundingRect().translated(200, 150).toAlignedRect();
    int escuros = 0, verdes = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            escuros += perto(png.pixel(x, y), QColor("#102033"), 30);
            verdes += perto(png.pixel(x, y), QColor(config::COLOR_PRIMARY), 30);
        }
    // The selection colour may not reach the file at all, not even in one pixel. The dark count
    // does not say where those pixels lie, so the left edge is looked at separately below.
    EXPECT_GT(escuros, 20);
    EXPECT_EQ(verdes, 0);
    // The left edge of the label is dark on the line through its centre.
    const int borda = int(std::round(200 + b->_text_rect().left()));
    bool achou = false;
    // One pixel to each side is accepted, since rounding and smoothing may shift the border; a
    // single dark one is enough.
    for (int x = borda - 1; x <= borda + 1; ++x) achou |= perto(png.pixel(x, 150), QColor("#102033"), 60);
    EXPECT_TRUE(achou);
    // The mark must be off again after the picture is written, or the view would go on drawing the
    // selected balloon as in the file.
    EXPECT_FALSE(a.scene->_flattening);
}

TEST_F(Anotador, SelecaoVisivelNaTelaMesmoEmFotoGrande) {
    AnotadorCaixa& a = abrir(foto(dir, 4000, 3000, "grande.png"));
    BalloonItem* b = a.adicionar_balao_em(QPointF(2000, 1500), QStringLiteral("7,40"));
    // Counts pixels on the shown viewport, not in the scene, and grabs it anew at each call so
    // that the two counts can be compared.
    auto verdes = [&] {
        const QImage tela = a.view->viewport()->grab().toImage();
        int n = 0;
        for (int y = 0; y < tela.height(); ++y)
            for (int x = 0; x < tela.width(); ++x)
                n += perto(tela.pixel(x, y), QColor(config::COLOR_PRIMARY), 30);
        return n;
    };
    // Neither the photo nor an unselected balloon has this colour, so whatever is counted next
    // comes from the selection.
    EXPECT_EQ(verdes(), 0);
    b->setSelected(true);
    // The view shrinks 4000 photo pixels to its own width, where a border only a few photo pixels
    // thick would fade away; the selection has to stay visible all the same.
    EXPECT_GT(verdes(), 40);
}

// --- abrir_anotador ------------------------------------------------------------

TEST(AbrirAnotador, ImagemAusenteRecusadaAntes) {
    TempDir dir;
    InteracaoRoteirizada roteiro;
    bool abriu = false;
    // Sets the flag and accepts. It is there to be left unused: if the window were opened after
    // all, abriu would show it.
    roteiro.dialogos.push_back([&](QDialog&) { return abriu = true; });
    const std::vector<Anotacao> lista{{0.1, 0.2, "a"}};
    // Three ways to have no picture: an empty path, a file that does not exist and a path that is
    // a folder.
    for (const QString& p : {QString(), config::path_text(dir / "nao.jpg"), config::path_text(dir.path())}) {
        const auto r = abrir_anotador(nullptr, roteiro, p, lista, config::path_text(dir / "x.png"));
        EXPECT_FALSE(r.aceito);
        // The caller can take the returned list without looking at aceito: on refusal it equals
        // the one passed in.
        EXPECT_EQ(r.anotacoes, lista);
        EXPECT_TRUE(r.png.isEmpty());
    }
    EXPECT_FALSE(abriu);
    ASSERT_EQ(roteiro.avisos.size(), 3u);
    EXPECT_EQ(roteiro.avisos[0].texto, QStringLiteral("Selecione uma imagem válida antes de anotar."));
    EXPECT_TRUE(roteiro.avisos[0].erro);
}

TEST(AbrirAnotador, CancelarDevolveALista) {
    TempDir dir;
    InteracaoRoteirizada roteiro;
    const std::vector<Anotacao> lista{{0.1, 0.2, "a"}, {0.3, 0.4, "b"}};
    // The script acts on the window in place of the user, and its result is the answer: false
    // cancels, true saves. The cast to a reference throws if the dialog is of another type, so a
    // wrong window fails the test.
    roteiro.dialogos.push_back([](QDialog& d) {
        auto& a = dynamic_cast<AnotadorCaixa&>(d);
        a.adicionar_balao_em(QPointF(1, 1), QStringLiteral("novo"));
        a._balloons()[0]->setPos(0, 0);
        return false;
    });
    const auto r =
        abrir_anotador(nullptr, roteiro, foto(dir, 100, 80), lista, config::path_text(dir / "x.png"));
    EXPECT_FALSE(r.aceito);
    // A balloon was added and another moved before cancelling, so equality shows that the window
    // worked on its own copy.
    EXPECT_EQ(r.anotacoes, lista);
    EXPECT_TRUE(r.png.isEmpty());
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

TEST(AbrirAnotador, SalvarDevolveListaEPng) {
    TempDir dir;
    InteracaoRoteirizada roteiro;
    QString titulo;
    roteiro.dialogos.push_back([&](QDialog& d) {
        auto& a = dynamic_cast<AnotadorCaixa&>(d);
        titulo = a.windowTitle();
        // The middle of a 100 x 80 photo, so that the stored fractions are exactly 0.5 and 0.5.
        a.adicionar_balao_em(QPointF(50, 40), QStringLiteral("0,00"));
        return true;
    });
    const fs::path destino = dir / "fotos" / "caixa_anotada.png";
    const auto r = abrir_anotador(nullptr, roteiro, foto(dir, 100, 80), {}, config::path_text(destino));
    // No title was passed, so this is the one used by default.
    EXPECT_EQ(titulo, QStringLiteral("Anotador de Caixa de Testemunhos"));
    EXPECT_TRUE(r.aceito);
    EXPECT_EQ(r.anotacoes, (std::vector<Anotacao>{{0.5, 0.5, "0,00"}}));
    EXPECT_EQ(r.png, config::path_text(destino));
    EXPECT_EQ(QImage(r.png).size(), QSize(100, 80));
    EXPECT_TRUE(roteiro.avisos.empty());

    // Without a destination nothing is written.
    roteiro.dialogos.push_back([](QDialog&) { return true; });
    // The annotations from the first round go in and must come out equal, which shows that turning
    // fractions into pixels and back changes nothing here.
    const auto s = abrir_anotador(nullptr, roteiro, foto(dir, 100, 80), r.anotacoes);
    EXPECT_TRUE(s.aceito);
    EXPECT_EQ(s.anotacoes, r.anotacoes);
    EXPECT_TRUE(s.png.isEmpty());
}

TEST(AbrirAnotador, PngQueNaoPodeSerGravadoAvisaEMantemOAnterior) {
    TempDir dir;
    InteracaoRoteirizada roteiro;
    // A plain file with this name makes it impossible to create a folder there, so the first case
    // fails before any picture can be written.
    test::write_file(dir / "arquivo", "x");
    const struct {
        const char* nome;
        fs::path destino;
    } casos[] = {
        {"pasta é um arquivo", dir / "arquivo" / "a.png"},
        {"destino é uma pasta", dir.path()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both cases share one script, so the warnings are cleared for each to be checked for
        // exactly one.
        roteiro.avisos.clear();
        roteiro.dialogos.push_back([](QDialog& d) {
            dynamic_cast<AnotadorCaixa&>(d).adicionar_balao_em(QPointF(5, 5), QStringLiteral("1"));
            return true;
        });
        const auto r = abrir_anotador(nullptr, roteiro, foto(dir, 50, 50), {}, config::path_text(c.destino));
        // A picture that cannot be written does not undo the saving: the result is still accepted
        // and carries the balloon, and only png is empty.
        EXPECT_TRUE(r.aceito);
        EXPECT_EQ(r.anotacoes.size(), 1u);
        EXPECT_TRUE(r.png.isEmpty());
        ASSERT_EQ(roteiro.avisos.size(), 1u);
        EXPECT_TRUE(roteiro.avisos[0].erro);
        EXPECT_TRUE(roteiro.avisos[0].texto.startsWith(
            QStringLiteral("As anotações foram salvas, mas a imagem anotada não foi gravada")));
    }
    EXPECT_EQ(test::read_file(dir / "arquivo"), "x");
}

}  // namespace
