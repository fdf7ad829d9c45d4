// Speed of the canvas pieces a report spends its time in: measuring text,
// dense text pages, hatched profile strips and photos reduced for their box.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "pdf/taludex_caber.h"
#include "pdf/taludex_canvas.h"
#include "pdf/taludex_pdf_util.h"

using namespace taludex::pdf;

namespace {

// Times canvas work from single calls up to whole pages. The string-width and wrapping benchmarks
// both work on this one long text. The page benchmarks start a new Canvas on each pass and finish
// with to_bytes(), so producing the PDF bytes is timed along with the drawing. Input that is
// costly to make, such as the photo, is prepared before the loop and not timed.
const QString CLASSIF = QStringLiteral(
    "Argila siltosa com areia fina, muito mole a mole, cinza escura, com matéria orgânica e "
    "fragmentos de conchas (aluvião)");

void BM_StringWidth(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(Canvas::string_width(CLASSIF, Font::Helvetica, 6.4));
}
BENCHMARK(BM_StringWidth);

void BM_Wrap(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(taludex::caber::quebrar(CLASSIF, Font::Helvetica, 6.4, 171.3));
}
BENCHMARK(BM_Wrap);

// A pasted description of n characters (words of every length, one word of
// 200 letters): wrapped into the four lines a layer text keeps, and fitted on
// one line of a cell, each cut with "…". The cost must grow with the length.
QString texto_longo(int n) {
    QString s;
    s.reserve(n + 16);
    int k = 0;
    while (s.size() < n) {
        if (k == 7)
            s += QString(200, QChar(u'ã'));
        else
            s += CLASSIF.section(' ', k % 17, k % 17);
        s += ' ';
        ++k;
    }
    s.truncate(n);
    return s;
}

void BM_FitLongText(benchmark::State& st) {
    const QString t = texto_longo(int(st.range(0)));
    for (auto _ : st) {
        benchmark::DoNotOptimize(taludex::caber::linhas(t, Font::Helvetica, 6.4, 171.3, 4));
        benchmark::DoNotOptimize(taludex::caber::ajustar(t, Font::Helvetica, 7, 120, 5.6));
    }
    st.SetComplexityN(st.range(0));
}
BENCHMARK(BM_FitLongText)->Arg(1000)->Arg(10000)->Arg(70000)->Unit(benchmark::kMillisecond);

// Four pages of 600 short texts each, as a log's grid has.
void BM_TextPages(benchmark::State& st) {
    // The two registrations, Arg(0) and Arg(1), run the same drawing with the canvas's constructor
    // flag off and on, so their times and sizes can be compared directly.
    const bool record = st.range(0) != 0;
    std::size_t bytes = 0;
    for (auto _ : st) {
        Canvas c(record);
        for (int p = 0; p < 4; ++p) {
            for (int i = 0; i < 600; ++i) {
                // Every third text is bold and the colour alternates on each text, so no two
                // neighbours share the same state and the setters are never idle.
                c.set_font(i % 3 ? Font::Helvetica : Font::HelveticaBold, 5.8);
                c.set_fill_color(i % 2 ? QStringLiteral("#102033") : QStringLiteral("#0B4EA2"));
                // The grid has 14 columns: text 599 falls in column 11 of row 42, at x = 448 and y
                // = 604.
                c.draw_centred_string(30 + (i % 14) * 38, 100 + (i / 14) * 12, QString::number(i % 50));
            }
            c.show_page();
        }
        bytes = c.to_bytes().size();
    }
    st.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_TextPages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Four pages of a profile strip cut into 20 bands, every pattern in turn.
void BM_HatchStrips(benchmark::State& st) {
    const QString patterns[] = {HATCH_DOTS,   HATCH_DASH, HATCH_SOLID_LINES, HATCH_PEBBLES,
                                HATCH_SHELLS, HATCH_ROCK, HATCH_FILL};
    std::size_t bytes = 0;
    for (auto _ : st) {
        Canvas c;
        for (int p = 0; p < 4; ++p) {
            const double band = 543.89 / 20;
            // The pattern index runs on across pages: page 0 ends with 19 % 7 = 5 and page 1
            // starts with 20 % 7 = 6. The 7 must stay equal to the length of the array.
            for (int i = 0; i < 20; ++i)
                hatch_rect(c, 308, 90 + i * band, 25, band, QStringLiteral("#F2D49B"),
                           patterns[(p * 20 + i) % 7]);
            c.show_page();
        }
        bytes = c.to_bytes().size();
    }
    st.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_HatchStrips)->Unit(benchmark::kMillisecond);

// A 12-megapixel phone photo drawn 200 × 150 pt.
void BM_PhotoReduced(benchmark::State& st) {
    // Declared before the loop because the folder and the photo in it are deleted when this object
    // goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("foto.jpg"));
    QImage img(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator rng(7);
    for (int y = 0; y < img.height(); ++y) {
        // The cast holds because Format_RGB32 stores each pixel as one 32-bit QRgb.
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb((x / 16) % 256, (y / 12) % 256, int(rng.bounded(64)));
    }
    img.save(path, "JPEG", 90);
    std::size_t bytes = 0;
    for (auto _ : st) {
        // A new canvas on each pass, as one canvas embeds a given file only once.
        Canvas c;
        c.draw_image(path, 100, 100, 200, 150);
        bytes = c.to_bytes().size();
    }
    st.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_PhotoReduced)->Unit(benchmark::kMillisecond);

// A page of 200 descriptions and remarks, as a log or a billing has; with
// Arg(1) one in twenty carries an emoji (five kinds, a joined one among
// them), each drawn by Qt once per document and embedded once.
void BM_TextPageEmoji(benchmark::State& st) {
    const bool emoji = st.range(0) != 0;
    const QString marcas[] = {QStringLiteral("🌊"), QStringLiteral("🪨"), QStringLiteral("⚠️"),
                              QStringLiteral("👷‍♂️"), QStringLiteral("😀")};
    std::vector<QString> textos;
    for (int i = 0; i < 200; ++i) {
        QString t = CLASSIF.left(30 + i % 60);
        if (emoji && i % 20 == 7) t += ' ' + marcas[(i / 20) % 5];
        textos.push_back(t);
    }
    std::size_t bytes = 0;
    for (auto _ : st) {
        Canvas c;
        c.set_font(Font::Helvetica, 6.4);
        for (int i = 0; i < 200; ++i) c.draw_string(30, 820 - i * 4, textos[size_t(i)]);
        bytes = c.to_bytes().size();
    }
    st.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_TextPageEmoji)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Qt's fonts, which draw the emoji, need a GUI application.
