// Pictures prepared ahead of drawing, several at once: the document comes out
// the same byte for byte as when each picture is prepared as it is drawn, on
// one thread or many; masks stay masks, and a picture that fails in a worker
// is not drawn, as before.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <regex>

#include <string>
#include <vector>

#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"
#include "pdf/taludex_canvas_image.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
using test::TempDir;

// A picture with gradients and an edge, so that every reduction shows.
QImage desenho(int w, int h, bool transparente) {
    QImage img(w, h, transparente ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y,
                         qRgba(x * 255 / w, y * 255 / h, (x + y) % 256, transparente ? (x * 255 / w) : 255));
    QPainter p(&img);
    p.fillRect(w / 3, h / 3, w / 4, h / 5, QColor("#203040"));
    p.end();
    return img;
}

QString salvar(const TempDir& dir, const std::string& nome, const QImage& img, const char* formato) {
    const QString p = config::path_text(dir / nome);
    EXPECT_TRUE(img.save(p, formato));
    return p;
}

struct Desenho {
    QString caminho;
    double w, h;
    bool foto;
};

// The document without its creation date, which follows the clock.
std::string sem_data(std::string bytes) {
    static const std::regex data("/CreationDate \\([^)]*\\)");
    return std::regex_replace(bytes, data, "");
}

std::string documento(const std::vector<Desenho>& lista, int threads, bool antes,
                      std::vector<bool>* desenhados) {
    pdf::image::set_threads(threads);
    pdf::Canvas c;
    if (antes) {
        std::vector<pdf::ImageRequest> pedidos;
        for (const Desenho& d : lista) pedidos.push_back({d.caminho, d.w, d.h, true, true, d.foto});
        c.prepare_images(pedidos);
    }
    double y = 700;
    for (const Desenho& d : lista) {
        const bool ok =
            d.foto ? c.draw_photo(d.caminho, 40, y, d.w, d.h) : c.draw_image(d.caminho, 40, y, d.w, d.h);
        if (desenhados) desenhados->push_back(ok);
        y -= d.h + 10;
        if (y < 100) {
            c.show_page();
            y = 700;
        }
    }
    pdf::image::set_threads(0);
    return sem_data(c.to_bytes());
}

class CanvasParalelo : public ::testing::Test {
protected:
    void SetUp() override {
        // A PNG cut short: its header gives a size, its decoding then fails.
        const QString inteira = salvar(dir, "inteira.png", desenho(300, 200, false), "PNG");
        QFile f(inteira);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray metade = f.readAll().left(200);
        test::write_file(dir / "cortada.png", metade.toStdString());

        lista = {
            {salvar(dir, "a.jpg", desenho(1600, 1200, false), "JPEG"), 210, 110, true},
            {config::path_text(test::fixture("pdf", "girada.jpg")), 120, 120, true},
            {salvar(dir, "t.png", desenho(800, 400, true), "PNG"), 200, 100, false},
            {config::path_text(dir / "cortada.png"), 100, 80, true},
            {salvar(dir, "b.png", desenho(1200, 900, false), "PNG"), 210, 110, true},
            {salvar(dir, "c.bmp", desenho(640, 480, false), "BMP"), 150, 110, true},
            // The same file twice in one box: prepared and embedded once.
            {config::path_text(dir / "a.jpg"), 210, 110, true},
        };
    }
    TempDir dir;
    std::vector<Desenho> lista;
};

TEST_F(CanvasParalelo, MesmosBytesComOuSemPreparoEmQualquerNumeroDeThreads) {
    std::vector<bool> ok;
    const std::string referencia = documento(lista, 1, false, &ok);
    const struct {
        const char* nome;
        int threads;
    } casos[] = {{"uma thread", 1}, {"duas", 2}, {"oito", 8}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<bool> ok_aqui;
        EXPECT_TRUE(documento(lista, c.threads, true, &ok_aqui) == referencia);
        EXPECT_EQ(ok_aqui, ok);
    }
    // The cut picture fails in its worker and is not drawn; the others are.
    EXPECT_EQ(ok, (std::vector<bool>{true, true, true, false, true, true, true}));
}

TEST_F(CanvasParalelo, TransparenciaEJpegSobrevivemAoPreparo) {
    const std::string pdf = documento(lista, 4, true, nullptr);
    auto contar = [&](const std::string& s) {
        int n = 0;
        for (size_t i = pdf.find(s); i != std::string::npos; i = pdf.find(s, i + 1)) ++n;
        return n;
    };
    // One mask, for the transparent PNG; the four opaque pictures (a.jpg
    // once) go in as JPEG.
    EXPECT_EQ(contar("/SMask"), 1);
    EXPECT_EQ(contar("/DCTDecode"), 4);
}

}  // namespace
