// Pictures on the canvas: fitted into their box, upright, no larger than the
// box needs, transparency kept, and never a crash on a bad file.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>

#include <cmath>
#include <filesystem>

#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"
#include "pdf/taludex_canvas_image.h"
#include "support/test_support.h"

using namespace taludex::pdf;
using taludex::config::path_text;
using taludex::test::fixture;
using taludex::test::read_file;
using taludex::test::read_pdf;
using taludex::test::TempDir;
using taludex::test::write_file;
namespace fs = std::filesystem;

namespace {

// A failed save is recorded as a test failure but does not stop the caller, which still gets the
// path back as the text the canvas takes. A quality of -1 leaves the choice to Qt.
QString save_image(const QImage& img, const fs::path& p, const char* format, int quality = -1) {
    EXPECT_TRUE(img.save(path_text(p), format, quality)) << p;
    return path_text(p);
}

// The default format has no alpha channel, so a translucent colour keeps its alpha only when the
// caller passes a format such as ARGB32.
QImage solid(int w, int h, QColor c, QImage::Format f = QImage::Format_RGB32) {
    QImage img(w, h, f);
    img.fill(c);
    return img;
}

// A photo-like picture that compresses poorly.
QImage noise(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    // The fixed seed gives the same pixels on every run, so the file sizes and pixel sizes checked
    // below do not vary.
    QRandomGenerator rng(42);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        // The top byte is the alpha, held at 255, and the low 24 bits are the random colour.
        for (int x = 0; x < w; ++x) line[x] = 0xFF000000u | (rng.generate() & 0xFFFFFFu);
    }
    return img;
}

// Used on the bytes of a saved PDF to count image objects. A soft mask is an image object too, so
// a picture with transparency would add more than one to the count.
int count(const std::string& hay, const std::string& needle) {
    int n = 0;
    for (auto pos = hay.find(needle); pos != std::string::npos; pos = hay.find(needle, pos + 1)) ++n;
    return n;
}

}  // namespace

TEST(ImageFit, AspectKeptAndPlacedByTheAnchor) {
    TempDir dir;
    // 400 × 200 pixels into a 100 × 100 box: drawn 100 × 50.
    const QString wide = save_image(solid(400, 200, Qt::red), dir / "larga.png", "PNG");
    struct Caso {
        Anchor anchor;
        double x, y;
    };
    // The scale is the smaller of 100/400 and 100/200, which leaves 50 pt free in height and none
    // in width. S anchors stay at y = 20, centred ones move to 20 + 25 = 45 and N ones to 20 + 50
    // = 70; x is 10 throughout, so W, C and E agree.
    const Caso casos[] = {
        {Anchor::C, 10, 45},  {Anchor::SW, 10, 20}, {Anchor::S, 10, 20},
        {Anchor::SE, 10, 20}, {Anchor::N, 10, 70},  {Anchor::NW, 10, 70},
        {Anchor::NE, 10, 70}, {Anchor::W, 10, 45},  {Anchor::E, 10, 45},
    };
    for (const auto& c : casos) {
        Canvas cv(true);
        ASSERT_TRUE(cv.draw_image(wide, 10, 20, 100, 100, true, c.anchor));
        const Op& op = cv.operations().back();
        EXPECT_EQ(op.kind, OpKind::Image);
        EXPECT_EQ(op.drawn, QRectF(c.x, c.y, 100, 50)) << int(c.anchor);
        EXPECT_EQ(op.image, wide);
    }
    // 200 × 400 into the same box: drawn 50 × 100, moved along x only.
    const QString tall = save_image(solid(200, 400, Qt::red), dir / "alta.png", "PNG");
    // Here the 50 pt are free in width: centred gives x = 10 + 25 = 35, E gives 10 + 50 = 60, and
    // N changes nothing because the height is full.
    const Caso altos[] = {
        {Anchor::C, 35, 20}, {Anchor::SW, 10, 20}, {Anchor::E, 60, 20}, {Anchor::N, 35, 20}};
    for (const auto& c : altos) {
        Canvas cv(true);
        ASSERT_TRUE(cv.draw_image(tall, 10, 20, 100, 100, true, c.anchor));
        EXPECT_EQ(cv.operations().back().drawn, QRectF(c.x, c.y, 50, 100)) << int(c.anchor);
    }
    // Without keeping the aspect the picture fills the box.
    Canvas cv(true);
    ASSERT_TRUE(cv.draw_image(wide, 10, 20, 100, 100, false));
    EXPECT_EQ(cv.operations().back().drawn, QRectF(10, 20, 100, 100));
}

TEST(ImageFit, SizeAndDrawingFollowTheExifOrientation) {
    const QString path = QString::fromStdString(fixture("pdf", "girada.jpg").string());
    // Stored 40 × 20 (left half red, right half blue) with "turn a quarter clockwise".
    EXPECT_EQ(Canvas::image_size(path), QSize(20, 40));

    Canvas cv(true);
    // The fit must use the turned size: 20 × 40 scales by 2.5 to 50 × 100 and is centred at x =
    // 25. The stored 40 × 20 would have given 100 × 50 instead.
    ASSERT_TRUE(cv.draw_image(path, 0, 0, 100, 100));
    EXPECT_EQ(cv.operations().back().drawn, QRectF(25, 0, 50, 100));

    struct Caso {
        QSize max_px;
        QSize esperado;
    };
    // The first limit is larger than the picture, which is not enlarged to meet it; the second
    // halves it.
    const Caso casos[] = {{{100, 100}, {20, 40}}, {{10, 20}, {10, 20}}};
    for (const auto& c : casos) {
        const auto p = image::prepare_file(path, c.max_px, true);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->size, c.esperado);
        // The prepared data is either a JPEG stream or packed RGB rows, and both must hold upright
        // pixels. The row length is passed because QImage otherwise expects rows padded to 4
        // bytes: 10 pixels take 30 bytes here, not 32. The copy detaches the image from the buffer
        // it was wrapped around.
        const QImage back = p->kind == image::Prepared::Kind::Jpeg
                                ? QImage::fromData(p->data, "JPEG")
                                : QImage(reinterpret_cast<const uchar*>(p->data.constData()), p->size.width(),
                                         p->size.height(), p->size.width() * 3, QImage::Format_RGB888)
                                      .copy();
        ASSERT_EQ(back.size(), c.esperado);
        // Sampled near the two ends, away from the edge between the halves, with loose limits
        // because JPEG blurs colours.
        const QColor top = back.pixelColor(back.width() / 2, 2);
        const QColor bottom = back.pixelColor(back.width() / 2, back.height() - 3);
        EXPECT_GT(top.red(), 200) << "upright: the red half on top";
        EXPECT_LT(top.blue(), 60);
        EXPECT_GT(bottom.blue(), 200);
        EXPECT_LT(bottom.red(), 60);
    }
}

TEST(ImageResolution, ABigPhotoInASmallBoxAddsLittle) {
    TempDir dir;
    const QString photo = save_image(noise(4000, 3000), dir / "foto.jpg", "JPEG", 90);
    // Guards the test itself: a small source file would make the size limit on the PDF below prove
    // nothing.
    ASSERT_GT(fs::file_size(dir / "foto.jpg"), 5'000'000u);
    Canvas cv(true);
    ASSERT_TRUE(cv.draw_image(photo, 100, 100, 120, 90));
    const Op& op = cv.operations().back();
    // 120 pt at 300 dpi = 500 pixels.
    EXPECT_LE(op.pixels.width(), image::pixels_for(120));
    EXPECT_LE(op.pixels.height(), image::pixels_for(90));
    // One pixel of slack for rounding; together with the upper limits it shows the picture is
    // reduced to what the box needs and no further.
    EXPECT_GE(op.pixels.width(), image::pixels_for(120) - 1);
    cv.save(dir / "foto.pdf");
    // Raw RGB at 500 × 375 would take 562,500 bytes, and noise hardly shrinks without loss, so
    // this limit holds only if the reduced picture is coded as JPEG again.
    EXPECT_LT(fs::file_size(dir / "foto.pdf"), 400'000u);
    EXPECT_NE(read_file(dir / "foto.pdf").find("/DCTDecode"), std::string::npos);  // still JPEG
}

TEST(ImageResolution, APhotoIsEmbeddedAtPhotoResolutionAPictureAtFull) {
    TempDir dir;
    const QString photo = save_image(noise(4000, 3000), dir / "foto.jpg", "JPEG", 90);
    Canvas cv(true);
    // The box has the picture's own 4:3 shape, so its whole width is used and the expected pixels
    // follow from 360 pt alone.
    ASSERT_TRUE(cv.draw_photo(photo, 0, 0, 360, 270));
    const QSize foto = cv.operations().back().pixels;
    ASSERT_TRUE(cv.draw_image(photo, 0, 300, 360, 270));
    const QSize imagem = cv.operations().back().pixels;
    // 360 pt: 1000 pixels at 200 dpi, 1500 at 300.
    EXPECT_LE(foto.width(), image::pixels_for(360, image::PHOTO_DPI));
    EXPECT_GE(foto.width(), image::pixels_for(360, image::PHOTO_DPI) - 1);
    EXPECT_LE(imagem.width(), image::pixels_for(360));
    EXPECT_GE(imagem.width(), image::pixels_for(360) - 1);
    EXPECT_EQ(image::pixels_for(360, image::PHOTO_DPI), 1000);
}

TEST(ImageResolution, AJpegThatFitsKeepsItsOwnBytes) {
    TempDir dir;
    const QString small = save_image(noise(60, 40), dir / "p.jpg", "JPEG", 80);
    Canvas cv;
    // The box has room for 300 / 72 × 300 = 1250 pixels across and the picture has 60, so there is
    // nothing to reduce and no reason to code it again.
    ASSERT_TRUE(cv.draw_image(small, 0, 0, 300, 200));
    cv.save(dir / "p.pdf");
    const std::string pdf = read_file(dir / "p.pdf");
    // The whole file must appear unbroken inside the PDF; decoding and coding it again would
    // change the bytes.
    EXPECT_NE(pdf.find(read_file(dir / "p.jpg")), std::string::npos);
}

TEST(ImageResolution, TheSamePictureIsEmbeddedOncePerNeededSize) {
    TempDir dir;
    // 400 pixels is more than either box needs: 44 pt at 300 dpi is about 183 pixels and 90 pt is
    // 375. With a logo smaller than both, the two boxes would need the same pixels and the test
    // could not tell them apart. It is also opaque, so no mask is counted.
    const QString logo = save_image(noise(400, 400), dir / "logo.png", "PNG");
    Canvas cv;
    ASSERT_TRUE(cv.draw_image(logo, 0, 0, 44, 44));
    cv.show_page();
    ASSERT_TRUE(cv.draw_image(logo, 0, 0, 44, 44));  // same box on the next page: reused
    ASSERT_TRUE(cv.draw_image(logo, 0, 0, 90, 90));  // needs more pixels: a second copy
    cv.save(dir / "l.pdf");
    EXPECT_EQ(count(read_file(dir / "l.pdf"), "/Subtype /Image"), 2);
}

TEST(ImageTransparency, AlphaBecomesASoftMask) {
    TempDir dir;
    // ARGB32 is needed for the alpha of 128 to reach the PNG.
    QImage img = solid(20, 20, QColor(255, 0, 0, 128), QImage::Format_ARGB32);
    const QString translucent = save_image(img, dir / "t.png", "PNG");
    const QString opaque = save_image(solid(20, 20, Qt::blue), dir / "o.png", "PNG");

    struct Caso {
        QString path;
        bool transparency;
        bool mask;
    };
    // A mask needs both a translucent picture and a caller who wants transparency; asking for it
    // on an opaque picture adds none.
    const Caso casos[] = {{translucent, true, true}, {translucent, false, false}, {opaque, true, false}};
    for (const auto& c : casos) {
        Canvas cv;
        ASSERT_TRUE(cv.draw_image(c.path, 0, 0, 50, 50, true, Anchor::C, c.transparency));
        cv.save(dir / "m.pdf");
        EXPECT_EQ(read_file(dir / "m.pdf").find("/SMask") != std::string::npos, c.mask)
            << c.path.toStdString() << " " << c.transparency;
    }

    // Half-transparent pixels keep their own colour under the mask, and are
    // laid on white when transparency is not wanted.
    const auto kept = image::prepare_image(img, {20, 20}, true);
    ASSERT_TRUE(kept.has_value());
    // The first two bytes are the red and green of the first pixel. Red must be the full 255:
    // colour already multiplied by the alpha would read 128 and be dimmed a second time by the
    // mask. The cast matters where char is signed, as 255 would read as -1.
    EXPECT_EQ(uchar(kept->data[0]), 255);
    EXPECT_EQ(uchar(kept->data[1]), 0);
    EXPECT_EQ(uchar(kept->alpha[0]), 128);
    const auto flat = image::prepare_image(img, {20, 20}, false);
    ASSERT_TRUE(flat.has_value());
    EXPECT_TRUE(flat->alpha.isEmpty());
    EXPECT_EQ(uchar(flat->data[0]), 255);
    // Over white, the green is 0 × 128/255 + 255 × 127/255 = 127, with one step allowed for
    // rounding.
    EXPECT_NEAR(uchar(flat->data[1]), 127, 1);
}

TEST(ImageFormats, PngJpegBmpAndWebpAreRead) {
    TempDir dir;
    std::vector<std::pair<const char*, const char*>> formats = {
        {"PNG", "a.png"}, {"JPEG", "a.jpg"}, {"BMP", "a.bmp"}};
    // WebP support comes from a Qt plugin that may not be installed, so it is tested only where Qt
    // can write the format.
    if (QImageWriter::supportedImageFormats().contains("webp")) formats.push_back({"WEBP", "a.webp"});
    for (const auto& [fmt, name] : formats) {
        const QString p = save_image(solid(30, 10, Qt::green), dir / name, fmt);
        EXPECT_EQ(Canvas::image_size(p), QSize(30, 10)) << fmt;
        Canvas cv(true);
        EXPECT_TRUE(cv.draw_image(p, 0, 0, 90, 90)) << fmt;
        // 30 × 10 grows three times to 90 × 30, and half of the 60 pt left in height puts it at y
        // = 30.
        EXPECT_EQ(cv.operations().back().drawn, QRectF(0, 30, 90, 30)) << fmt;
    }
}

TEST(ImageFailures, AnUnreadablePictureIsSkipped) {
    TempDir dir;
    write_file(dir / "lixo.png", "isto não é uma imagem");
    write_file(dir / "vazio.jpg", "");
    const std::string jpeg = read_file(fs::path(fixture("pdf", "girada.jpg")));
    // Thirty bytes keep the start of a real JPEG, so the file looks like one but holds no complete
    // picture.
    write_file(dir / "cortada.jpg", jpeg.substr(0, 30));
    const QString casos[] = {
        QString(),
        path_text(dir / "nao-existe.png"),
        path_text(dir / "lixo.png"),
        path_text(dir / "vazio.jpg"),
        path_text(dir / "cortada.jpg"),
        path_text(dir.path()),
    };
    // One canvas takes all the failures, so the checks at the end show that none left an operation
    // behind and that text can still be drawn and saved afterwards.
    Canvas cv(true);
    for (const QString& p : casos) {
        EXPECT_FALSE(cv.draw_image(p, 0, 0, 100, 100)) << p.toStdString();
    }
    EXPECT_FALSE(cv.draw_image(QImage(), 0, 0, 10, 10));
    EXPECT_FALSE(cv.draw_image(path_text(dir / "nao-existe.png"), 0, 0, 0, 10));
    EXPECT_TRUE(cv.operations().empty());
    cv.draw_string(10, 10, "depois");
    cv.save(dir / "ok.pdf");
    EXPECT_TRUE(read_pdf(dir / "ok.pdf").ok);
}

// A damaged PNG whose last chunk claims a gigabyte is refused before the
// decoder reserves it; the same picture with the chunk's true length is read.
TEST(ImageFailures, APngChunkRunningPastTheEndIsRefused) {
    TempDir dir;
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(solid(20, 10, Qt::red).save(&buf, "PNG"));
    // The closing IEND chunk has no data: 4 bytes of length, 4 of type and 4 of checksum.
    const QByteArray iend = png.right(12);
    // A tEXt chunk of 4 + 4 + 5 + 4 = 17 bytes. The size is given because the bytes contain zeros,
    // at which a plain C string would end.
    const QByteArray texto("\0\0\0\x05tEXta\0bcd\x41\xbc\x7e\x6f", 17);
    const QByteArray inteiro = png.left(png.size() - 12) + texto + iend;
    QByteArray danificado = inteiro;
    // The inserted chunk begins where IEND used to, and its length is stored with the highest byte
    // first, so this one byte turns 5 into over a thousand million. The two files differ in
    // nothing else, so the refusals below can only come from the length.
    danificado[qsizetype(png.size() - 12)] = '\x41';  // 0x41000005 bytes
    EXPECT_FALSE(image::png_chunk_past_end(png));
    EXPECT_FALSE(image::png_chunk_past_end(inteiro));
    EXPECT_TRUE(image::png_chunk_past_end(danificado));
    EXPECT_TRUE(image::png_chunk_past_end(png.left(png.size() - 13)));  // cut inside the last chunk
    EXPECT_TRUE(image::png_chunk_past_end(png.left(45)));               // cut inside the image data
    // False means just that no PNG chunk runs past the end. Data that is not PNG also gives false,
    // so the answer does not say that a picture can be read.
    EXPECT_FALSE(image::png_chunk_past_end(QByteArray("isto não é uma imagem")));
    write_file(dir / "inteiro.png", inteiro.toStdString());
    write_file(dir / "danificado.png", danificado.toStdString());
    EXPECT_TRUE(image::prepare_file(path_text(dir / "inteiro.png"), QSize(100, 100), true).has_value());
    EXPECT_FALSE(image::prepare_file(path_text(dir / "danificado.png"), QSize(100, 100), true).has_value());
    EXPECT_FALSE(image::prepare_photo_file(path_text(dir / "danificado.png"), QSize(100, 100)).has_value());
    // The window's previews read pictures with the same refusal.
    EXPECT_EQ(image::read_upright(path_text(dir / "inteiro.png"), QSize(100, 100)).size(), QSize(20, 10));
    EXPECT_TRUE(image::read_upright(path_text(dir / "danificado.png"), QSize(100, 100)).isNull());
    EXPECT_TRUE(image::read_upright(path_text(dir / "danificado.png")).isNull());
}

// A picture whose header claims more pixels than any camera takes is refused
// before the decoder reserves memory for them all; a plain big picture is not.
TEST(ImageFailures, APictureClaimingMorePixelsThanAnyCameraIsRefused) {
    TempDir dir;
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "jpeg");
    // Must be set before writing. A progressive JPEG marks its frame header with FF C2, the marker
    // searched for below; a baseline one uses FF C0 and would not be found.
    w.setProgressiveScanWrite(true);
    ASSERT_TRUE(w.write(solid(64, 48, Qt::blue)));
    // The frame header: marker, length, precision, then height and width.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC2", 2));
    ASSERT_GT(sof, 0);
    write_file(dir / "normal.jpg", jpeg.toStdString());
    // Height and width are two bytes each, high byte first: 0x3F50 = 16 208 and 0x4E47 = 20 039,
    // some 325 million pixels, or about 1.3 GB at 4 bytes each.
    const char alto[] = {'\x3F', '\x50', '\x4E', '\x47'};  // 16 208 × 20 039
    // From the marker, 2 bytes of marker, 2 of length and 1 of precision put the height at offset
    // 5. Four bytes replace four, so the rest of the file keeps its place.
    jpeg.replace(sof + 5, 4, alto, 4);
    write_file(dir / "gigante.jpg", jpeg.toStdString());
    EXPECT_TRUE(image::prepare_file(path_text(dir / "normal.jpg"), QSize(64, 48), true).has_value());
    // The size asked is as small as for the normal file: what counts is the size the header
    // claims, not the size wanted.
    EXPECT_FALSE(image::prepare_file(path_text(dir / "gigante.jpg"), QSize(64, 48), true).has_value());
    EXPECT_FALSE(image::prepare_photo_file(path_text(dir / "gigante.jpg"), QSize(64, 48)).has_value());
    EXPECT_FALSE(image::read_upright(path_text(dir / "normal.jpg")).isNull());
    EXPECT_TRUE(image::read_upright(path_text(dir / "gigante.jpg"), QSize(64, 48)).isNull());
}

// What the window shows: upright, reduced into the size asked with its
// proportions kept, never enlarged; whole when no size is asked.
TEST(ImageFit, ReadUprightForTheScreen) {
    TempDir dir;
    const QString girada = QString::fromStdString(fixture("pdf", "girada.jpg").string());  // 40 × 20, turned
    const QString larga = save_image(noise(400, 100), dir / "larga.png", "PNG");
    struct Caso {
        QString arquivo;
        QSize maximo;
        QSize esperado;
    };
    // The limit applies to the upright size: 20 × 40 within 10 × 10 gives 5 × 10, where the stored
    // 40 × 20 would give 10 × 5. In the last case the height is the tighter limit, 100 to 1, so
    // the width falls from 400 to 4 although 1000 is allowed.
    const Caso casos[] = {
        {girada, {}, {20, 40}},         {girada, {10, 10}, {5, 10}}, {girada, {100, 100}, {20, 40}},
        {larga, {100, 100}, {100, 25}}, {larga, {}, {400, 100}},     {larga, {1000, 1}, {4, 1}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString() + " " + std::to_string(c.maximo.width()));
        const QImage img = image::read_upright(c.arquivo, c.maximo);
        EXPECT_EQ(img.size(), c.esperado);
    }
    // Upright: the red half of the turned picture is on top.
    const QImage img = image::read_upright(girada);
    EXPECT_GT(img.pixelColor(img.width() / 2, 2).red(), 200);
    EXPECT_GT(img.pixelColor(img.width() / 2, img.height() - 3).blue(), 200);
    EXPECT_TRUE(image::read_upright(path_text(dir / "nada.png")).isNull());
    write_file(dir / "texto.png", "isto não é uma imagem");
    EXPECT_TRUE(image::read_upright(path_text(dir / "texto.png"), QSize(10, 10)).isNull());
}

TEST(ImageInMemory, DrawnLikeAFile) {
    TempDir dir;
    Canvas cv(true);
    ASSERT_TRUE(cv.draw_image(solid(100, 100, Qt::black), 491.28, 100, 68, 68));
    EXPECT_EQ(cv.operations().back().drawn, QRectF(491.28, 100, 68, 68));
    // 68 pt at 300 dpi would take about 283 pixels, yet the picture keeps its 100: it is never
    // enlarged for embedding.
    EXPECT_EQ(cv.operations().back().pixels, QSize(100, 100));
    cv.save(dir / "qr.pdf");
    EXPECT_EQ(count(read_file(dir / "qr.pdf"), "/Subtype /Image"), 1);
}

TEST(ImageInMemory, FittedEmbeddedAndReusedAsTheSameFile) {
    // A picture drawn from memory and the same picture from its file land in
    // the same place, at the same pixel size, and each is embedded once per size.
    TempDir dir;
    const QImage img = noise(300, 150);
    const QString arquivo = save_image(img, dir / "p.png", "PNG");
    struct Caixa {
        double w, h;
        Anchor anchor;
    };
    // At 2:1 the pictures are drawn 60 × 30 twice, 80 × 40 and 30 × 15. Their widths need 250, 333
    // and 125 pixels at 300 dpi, and the 333 stops at the 300 the picture has, so three different
    // sizes remain.
    const Caixa caixas[] = {
        {60, 60, Anchor::C}, {60, 60, Anchor::SW}, {200, 40, Anchor::NE}, {30, 90, Anchor::N}};
    Canvas cv(true);
    for (const auto& k : caixas) {
        ASSERT_TRUE(cv.draw_image(arquivo, 10, 20, k.w, k.h, true, k.anchor));
        // Copied, because back() gives a different operation after the next draw and both are
        // compared below.
        const Op de_arquivo = cv.operations().back();
        ASSERT_TRUE(cv.draw_image(img, 10, 20, k.w, k.h, true, k.anchor));
        const Op de_memoria = cv.operations().back();
        EXPECT_EQ(de_arquivo.drawn, de_memoria.drawn);
        EXPECT_EQ(de_arquivo.pixels, de_memoria.pixels);
        EXPECT_EQ(de_arquivo.image, arquivo);
        // An operation names its source file only when there is one; a picture from memory leaves
        // the field empty.
        EXPECT_TRUE(de_memoria.image.isEmpty());
    }
    cv.save(dir / "p.pdf");
    const int tamanhos = 3;  // the two 60 pt boxes share one size
    // The file and the memory picture are embedded separately even though their pixels match,
    // hence twice the number of sizes.
    EXPECT_EQ(count(read_file(dir / "p.pdf"), "/Subtype /Image"), 2 * tamanhos);
}
