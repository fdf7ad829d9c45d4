// Pictures decoded once for the screen: asked again at the same size they come
// from the cache; another size, or the file rewritten, reads the file anew.
#include "ui/taludex_imagens.h"

#include <QImage>
#include <gtest/gtest.h>

#include "core/taludex_config.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
using test::TempDir;

// The name is fixed, so a second call in the same directory overwrites the first picture; the
// rewrite test changes its file that way. PNG keeps colours exactly, which lets the tests compare
// pixels for equality.
QString salvar(const TempDir& dir, int w, int h, const QColor& cor) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(cor);
    const QString p = config::path_text(dir / "foto.png");
    EXPECT_TRUE(img.save(p));
    return p;
}

TEST(Imagens, DecodificaUmaVezPorArquivoETamanho) {
    TempDir dir;
    // Comes before the first request, so no picture kept from another test can answer a step that
    // expects a decode.
    ui::imagens::esquecer();
    const QString p = salvar(dir, 800, 600, Qt::red);
    const struct {
        const char* nome;
        QSize max;
        bool decodifica;
        QSize esperado;
    } passos[] = {
        {"primeira vez", {400, 400}, true, {400, 300}},
        {"de novo", {400, 400}, false, {400, 300}},
        {"outro tamanho", {200, 200}, true, {200, 150}},
        {"o primeiro ainda guardado", {400, 400}, false, {400, 300}},
    };
    for (const auto& c : passos) {
        SCOPED_TRACE(c.nome);
        // Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
        // fails the step.
        bool decodificou = !c.decodifica;
        // The picture is fitted inside the limit with its proportions kept: 800 x 600 into 400 x
        // 400 halves both sides, giving 400 x 300.
        const QImage img = ui::imagens::reduzida(p, c.max, &decodificou);
        EXPECT_EQ(decodificou, c.decodifica);
        EXPECT_EQ(img.size(), c.esperado);
    }
}

TEST(Imagens, ArquivoReescritoEhLidoDeNovo) {
    TempDir dir;
    ui::imagens::esquecer();
    const QString p = salvar(dir, 80, 60, Qt::red);
    EXPECT_EQ(ui::imagens::reduzida(p, {100, 100}).pixelColor(5, 5), QColor(Qt::red));
    salvar(dir, 90, 60, Qt::blue);  // another size on disk: another key
    bool decodificou = false;
    const QImage img = ui::imagens::reduzida(p, {100, 100}, &decodificou);
    EXPECT_TRUE(decodificou);
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::blue));

    test::write_file(dir / "lixo.jpg", "não é imagem");
    EXPECT_TRUE(ui::imagens::reduzida(config::path_text(dir / "lixo.jpg"), {100, 100}).isNull());
    EXPECT_TRUE(ui::imagens::reduzida(config::path_text(dir / "sumiu.jpg"), {100, 100}).isNull());
}

}  // namespace
