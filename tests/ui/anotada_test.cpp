// The annotated picture: a JPEG of at most 3000 pixels on its long side,
// turned upright, with each balloon where it was placed; written whole or not
// at all, away from the window's thread.
#include "ui/taludex_anotada.h"

#include <QApplication>
#include <QImage>
#include <QObject>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/taludex_config.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
using namespace taludex::ui;
using test::TempDir;
namespace fs = std::filesystem;

// Its channels are 106, 90 and 58, each far from the 255 of a balloon's white, so with a tolerance
// of 12 no pixel can pass for both photo and balloon.
const QColor FUNDO("#6A5A3A");

// The format is handed to save, so the suffix of nome plays no part and a test can give a picture
// a name that says nothing of its contents. A save that fails is recorded as a test failure, yet
// the path is still returned.
QString foto(const TempDir& dir, int w, int h, const std::string& nome, const char* formato) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(FUNDO);
    const QString p = config::path_text(dir / nome);
    EXPECT_TRUE(img.save(p, formato));
    return p;
}

// Each channel is compared by itself because JPEG changes colours a little; one channel off by
// more than tol is enough to say no. Alpha is left out.
bool perto(QRgb c, const QColor& alvo, int tol) {
    return std::abs(qRed(c) - alvo.red()) <= tol && std::abs(qGreen(c) - alvo.green()) <= tol &&
           std::abs(qBlue(c) - alvo.blue()) <= tol;
}

// Balloons with an empty text are white at their centre.
anotada::Pedido pedido(const QString& arquivo, QSize tamanho, std::vector<QPointF> centros,
                       const QString& destino) {
    anotada::Pedido p;
    p.foto = arquivo;
    p.tamanho = tamanho;
    // The balloon size follows the height of the upright photo, with a floor of 22: a height of
    // 3000 gives 132, while 300 would give 13.2 and so takes 22.
    p.tamanho_balao = std::max(22.0, 0.044 * tamanho.height());
    for (QPointF c : centros) p.baloes.push_back({c, QString()});
    p.destino = destino;
    return p;
}

// Where a balloon stands for where it was asked: moved the least that keeps
// its label and border (1 beyond the label) on the picture, centred along a
// side it is longer than.
TEST(Anotada, BalaoDentroDaImagem) {
    const QRectF balao(-30, -10, 60, 20);  // a label 60 x 20 around its centre
    const QRectF foto(0, 0, 400, 300);
    struct Caso {
        const char* nome;
        QPointF pedido, esperado;
        QRectF imagem;
    };
    // The limits follow from half the label plus the border of 1: x from 0 + 30 + 1 = 31 to 400 -
    // 30 - 1 = 369, y from 0 + 10 + 1 = 11 to 300 - 10 - 1 = 289. With its borders the label
    // measures 62 x 22, more than a width of 40 or a height of 10, so there the centre goes to 20
    // or to 5.
    const Caso casos[] = {
        {"no meio", {200, 150}, {200, 150}, foto},
        {"na borda direita", {399, 150}, {369, 150}, foto},
        {"na borda esquerda", {0, 150}, {31, 150}, foto},
        {"no canto de cima", {0, 0}, {31, 11}, foto},
        {"fora, abaixo e a direita", {440, 330}, {369, 289}, foto},
        {"justo dentro", {31, 11}, {31, 11}, foto},
        {"foto mais estreita que o balao", {5, 150}, {20, 150}, QRectF(0, 0, 40, 300)},
        {"foto mais baixa que o balao", {200, 0}, {200, 5}, QRectF(0, 0, 400, 10)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QPointF p = anotada::dentro_da_imagem(c.pedido, balao, c.imagem);
        EXPECT_DOUBLE_EQ(p.x(), c.esperado.x());
        EXPECT_DOUBLE_EQ(p.y(), c.esperado.y());
    }
}

// Both large photos shrink by 3000 / 4000 = 0.75, one through its width and the other through its
// height. The small one checks that a picture already under the limit is not enlarged.
TEST(Anotada, JpegReduzidoComOsBaloesNoLugar) {
    TempDir dir;
    const struct {
        const char* nome;
        QSize foto;
        const char* formato;
        QSize esperado;
    } casos[] = {
        {"12 MP em PNG", {4000, 3000}, "PNG", {3000, 2250}},
        {"de pé", {1500, 4000}, "JPEG", {1125, 3000}},
        {"pequena fica como é", {400, 300}, "PNG", {400, 300}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo =
            foto(dir, c.foto.width(), c.foto.height(), std::string(c.nome) + ".img", c.formato);
        // Centres are given in pixels of the source photo, not of the result. For 4000 x 3000 they
        // are (1000, 1500) and (3200, 300), which must turn up at (750, 1125) and (2400, 225).
        const std::vector<QPointF> centros{{c.foto.width() * 0.25, c.foto.height() * 0.5},
                                           {c.foto.width() * 0.8, c.foto.height() * 0.1}};
        const fs::path destino = dir / (std::string(c.nome) + "_anotada.jpg");
        // gravar answers with the error text, so an empty string means success.
        ASSERT_EQ(anotada::gravar(pedido(arquivo, c.foto, centros, config::path_text(destino))), QString());
        const std::string bytes = test::read_file(destino);
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");  // a JPEG, whatever the source
        const QImage img(config::path_text(destino), "JPEG");
        ASSERT_EQ(img.size(), c.esperado);
        // One factor serves both axes because the reduction keeps the aspect ratio.
        const double k = double(c.esperado.width()) / c.foto.width();
        for (QPointF centro : centros) {
            const QPoint px = (centro * k).toPoint();
            EXPECT_TRUE(perto(img.pixel(px), Qt::white, 12)) << std::hex << img.pixel(px);
        }
        // Far from any balloon: the photo.
        EXPECT_TRUE(
            perto(img.pixel(int(c.esperado.width() * 0.5), int(c.esperado.height() * 0.9)), FUNDO, 12));
    }
}

TEST(Anotada, GiradaComoOCelularQueria) {
    // 60 × 40 stored, turned a quarter by its orientation: 40 × 60, red on top.
    TempDir dir;
    const QString girada = config::path_text(test::fixture("ui", "caixa_girada.jpg"));
    const fs::path destino = dir / "g.jpg";
    // The size in the request is the upright one, 40 x 60, and not the 60 x 40 stored in the file.
    ASSERT_EQ(anotada::gravar(pedido(girada, {40, 60}, {}, config::path_text(destino))), QString());
    const QImage img(config::path_text(destino));
    ASSERT_EQ(img.size(), QSize(40, 60));
    // The size alone cannot tell a quarter turn to one side from a turn to the other; the colours
    // at opposite corners can. The tolerance is wide because they went through JPEG compression
    // twice.
    EXPECT_TRUE(perto(img.pixel(5, 10), QColor("#E02020"), 50)) << std::hex << img.pixel(5, 10);
    EXPECT_TRUE(perto(img.pixel(35, 50), QColor("#2040E0"), 50)) << std::hex << img.pixel(35, 50);
}

TEST(Anotada, FalhaDizPorQueEMantemOAnterior) {
    TempDir dir;
    const QString arquivo = foto(dir, 50, 50, "f.png", "PNG");
    // Known contents stand in for an earlier picture, so that a failed write which emptied or
    // replaced the file would show at the end.
    test::write_file(dir / "anterior.jpg", "a anterior");
    const struct {
        const char* nome;
        QString foto;
        fs::path destino;
    } casos[] = {
        {"foto ilegível", config::path_text(dir / "nao_existe.jpg"), dir / "anterior.jpg"},
        {"destino é uma pasta", arquivo, dir.path()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_FALSE(
            anotada::gravar(pedido(c.foto, {50, 50}, {{25, 25}}, config::path_text(c.destino))).isEmpty());
    }
    EXPECT_EQ(test::read_file(dir / "anterior.jpg"), "a anterior");
}

TEST(Anotada, GravacaoEmSegundoPlanoEntregaQuandoInteira) {
    TempDir dir;
    const QString arquivo = foto(dir, 2000, 1500, "f.png", "PNG");
    anotada::Gravacoes g;
    QObject vivo;
    // Held by pointer so that it can be destroyed while its write is still under way.
    auto morto = std::make_unique<QObject>();
    QStringList entregues;
    bool chamou_morto = false;
    const fs::path a = dir / "a.jpg", b = dir / "b.jpg";
    g.iniciar(pedido(arquivo, {2000, 1500}, {{100, 100}}, config::path_text(a)), &vivo,
              [&](const QString& erro) {
                  // Called once the file is whole.
                  entregues << erro;
                  EXPECT_EQ(QImage(config::path_text(a)).size(), QSize(2000, 1500));
              });
    g.iniciar(pedido(arquivo, {2000, 1500}, {}, config::path_text(b)), morto.get(),
              [&](const QString&) { chamou_morto = true; });
    morto.reset();  // the page went away: its call is dropped, the file still written
    // This holds only if a job counts as pending until this thread has handled its end, however
    // soon the write is done, and if losing its receiver does not take it off the count.
    EXPECT_EQ(g.pendentes(), 2);
    // No event loop runs in this test, so aguardar has to wait for the writes and also deliver the
    // calls before it returns.
    g.aguardar();
    EXPECT_EQ(g.pendentes(), 0);
    // A list with one empty string, not an empty list: the call came exactly once and carried no
    // error.
    EXPECT_EQ(entregues, QStringList{QString()});
    EXPECT_FALSE(chamou_morto);
    EXPECT_TRUE(fs::is_regular_file(b));
}

}  // namespace
