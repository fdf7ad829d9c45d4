// Photographs on the canvas: an opaque picture of any format goes in as JPEG,
// a picture with transparent parts keeps its mask, a JPEG keeps its bytes.
#include <gtest/gtest.h>

#include <QImage>

#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"
#include "pdf/taludex_canvas_image.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
using pdf::image::Prepared;
using test::TempDir;

// The encoder is chosen by formato, not by the extension in nome. A failed save is reported but
// the path is still returned, so the reading test fails as well.
QString salvar(const TempDir& dir, const std::string& nome, const QImage& img, const char* formato) {
    const QString p = config::path_text(dir / nome);
    EXPECT_TRUE(img.save(p, formato));
    return p;
}

TEST(CanvasFoto, FormatoEmbutido) {
    TempDir dir;
    QImage opaca(300, 200, QImage::Format_RGB32);
    opaca.fill(QColor("#8A6A4A"));
    // The format must have an alpha channel: in RGB32 the 90 would be lost and the picture would
    // count as opaque.
    QImage transparente(300, 200, QImage::Format_ARGB32);
    transparente.fill(QColor(0, 0, 255, 90));
    // The rows save their own files while the table is being built, so each picture is on disk
    // before the loop starts.
    const struct {
        const char* nome;
        QString caminho;
        Prepared::Kind tipo;
        bool mascara;
    } casos[] = {
        {"png opaco", salvar(dir, "a.png", opaca, "PNG"), Prepared::Kind::Jpeg, false},
        {"bmp opaco", salvar(dir, "a.bmp", opaca, "BMP"), Prepared::Kind::Jpeg, false},
        {"png cinza", salvar(dir, "c.png", opaca.convertToFormat(QImage::Format_Grayscale8), "PNG"),
         Prepared::Kind::Jpeg, false},
        {"png transparente", salvar(dir, "t.png", transparente, "PNG"), Prepared::Kind::Raw, true},
        {"jpeg", salvar(dir, "j.jpg", opaca, "JPEG"), Prepared::Kind::Jpeg, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Half of 300 × 200 on both sides, so the proportions hold and the result must be exactly
        // this size. It also forces the JPEG row through a reduction.
        const auto p = pdf::image::prepare_photo_file(c.caminho, QSize(150, 100));
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->kind, c.tipo);
        EXPECT_EQ(p->size, QSize(150, 100));
        EXPECT_EQ(!p->alpha.isEmpty(), c.mascara);
        // Raw data has no JPEG header to decode, so the transparent row stops at the checks above.
        if (p->kind == Prepared::Kind::Jpeg) {
            const QImage volta = QImage::fromData(p->data, "JPEG");
            ASSERT_FALSE(volta.isNull());
            EXPECT_EQ(volta.size(), QSize(150, 100));
            const QColor cor = volta.pixelColor(75, 50);
            // Grey is a weighted mean of 138, 106 and 74, well below the 0x8A (138) of the fill,
            // so that row checks that the channels agree. The margins allow for JPEG loss.
            if (QString(c.nome) == "png cinza")
                EXPECT_NEAR(cor.red(), cor.blue(), 3);
            else
                EXPECT_NEAR(cor.red(), 0x8A, 6);
        }
    }
    // A JPEG that needs no change keeps its own bytes.
    const auto j = pdf::image::prepare_photo_file(casos[4].caminho, QSize(300, 200));
    // Index 4 is the JPEG row, so a row added above it shifts this check. The size asked is the
    // picture's own, hence no reduction and no second encoding.
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ(j->data, QByteArray::fromStdString(test::read_file(dir / "j.jpg")));
}

TEST(CanvasFoto, DesenhaComoImagem) {
    TempDir dir;
    QImage img(400, 100, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    const QString p = salvar(dir, "larga.png", img, "PNG");
    pdf::Canvas c(true);
    ASSERT_TRUE(c.draw_photo(p, 10, 20, 200, 200));
    const auto& op = c.operations().back();
    EXPECT_EQ(op.kind, pdf::OpKind::Image);
    EXPECT_EQ(op.image, p);
    // The scale is min(200/400, 200/100) = 0.5, giving 200 × 50. The 150 left over in height is
    // halved: y = 20 + 75 = 95.
    EXPECT_EQ(op.drawn, QRectF(10, 95, 200, 50));
    EXPECT_FALSE(c.draw_photo(config::path_text(dir / "nao.png"), 0, 0, 10, 10));
    test::write_file(dir / "lixo.png", "x");
    EXPECT_FALSE(c.draw_photo(config::path_text(dir / "lixo.png"), 0, 0, 10, 10));
    // Saved after the two refused draws, to show that they leave the document readable.
    c.save(dir / "f.pdf");
    EXPECT_TRUE(test::read_pdf(dir / "f.pdf").ok);
}

}  // namespace
