// Photos as users bring them: 12-megapixel phone JPEGs (4000 × 3000), half of
// them stored sideways with an EXIF orientation tag.
//
// BM_Laudo12Fotos12MP: the photo report of twelve of them — time to write the
// file, and its size (goal: under 3 s and 3 MB).
// BM_AbrirAnotador12MP: the annotator opened on one until the picture is
// painted (goal: under 400 ms).
// BM_RenderPng12MP: the flattened PNG of it with five balloons (goal: 1.5 s).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "core/taludex_config.h"
#include "reports/taludex_laudo.h"
#include "support/bench_support.h"
#include "ui/taludex_anotador.h"
#include "support/interacao_roteirizada.h"
#include "ui/taludex_interacao.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

fs::path pasta() {
    static const fs::path p = bench::pasta("laudo");
    return p;
}

// A photo-like picture: smooth light and colour with fine grain, which JPEG
// compresses about as it compresses a phone photo of a core box.
QImage foto_sintetica(int w, int h, std::uint32_t semente) {
    QImage img(w, h, QImage::Format_RGB32);
    std::uint32_t s = semente * 2654435761u + 1;
    for (int y = 0; y < h; ++y) {
        auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            s = s * 1664525u + 1013904223u;
            const int grao = int(s >> 28) - 8;
            const int r = 120 + (x * 90) / w + ((y / 37) % 5) * 6 + grao;
            const int g = 90 + (y * 70) / h + ((x / 53) % 7) * 4 + grao;
            const int b = 60 + ((x + y) * 40) / (w + h) + grao;
            linha[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return img;
}

// The JPEG bytes with an EXIF block saying "turn a quarter clockwise".
QByteArray com_orientacao(const QByteArray& jpeg, std::uint16_t orientacao) {
    QByteArray tiff("MM\x00\x2a\x00\x00\x00\x08", 8);
    const char entrada[] = {0x00, 0x01,  // one entry
                            0x01, 0x12,
                            0x00, 0x03,  // Orientation, SHORT
                            0x00, 0x00,
                            0x00, 0x01,  // count 1
                            0x00, char(orientacao),
                            0x00, 0x00,  // value
                            0x00, 0x00,
                            0x00, 0x00};  // no next directory
    tiff.append(entrada, sizeof entrada);
    const QByteArray dados = QByteArray("Exif\x00\x00", 6) + tiff;
    QByteArray app1("\xFF\xE1", 2);
    const int n = int(dados.size()) + 2;
    app1.append(char(n >> 8)).append(char(n & 0xFF)).append(dados);
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

// Twelve different files (the canvas embeds a file once however often it is
// drawn), every other one stored sideways.
const std::vector<QString>& fotos() {
    static const std::vector<QString> lista = [] {
        std::vector<QString> r;
        for (int i = 0; i < 12; ++i) {
            const bool de_lado = i % 2 == 1;
            const QImage img = de_lado ? foto_sintetica(3000, 4000, i) : foto_sintetica(4000, 3000, i);
            QByteArray jpeg;
            QBuffer buf(&jpeg);
            buf.open(QIODevice::WriteOnly);
            img.save(&buf, "JPEG", 90);
            if (de_lado) jpeg = com_orientacao(jpeg, 6);
            const QString p = config::path_text(pasta() / ("IMG_" + std::to_string(1000 + i) + ".jpg"));
            QFile f(p);
            f.open(QIODevice::WriteOnly);
            f.write(jpeg);
            r.push_back(p);
        }
        return r;
    }();
    return lista;
}

void BM_Laudo12Fotos12MP(benchmark::State& st) {
    models::Furo furo;
    for (size_t i = 0; i < fotos().size(); ++i) {
        models::FotoFuro f;
        f.arquivo = fotos()[i];
        f.titulo = QStringLiteral("Caixa %1").arg(i + 1);
        f.tipo = QStringLiteral("Caixa de amostras");
        f.profundidade_m = double(i) * 1.5;
        f.observacao = QStringLiteral("Caixa de testemunhos fotografada no campo, luz natural.");
        furo.fotos.push_back(f);
    }
    models::Empresa empresa;
    empresa.nome = QStringLiteral("Geosolo Sondagens");
    models::Contrato contrato;
    contrato.referencia = QStringLiteral("0007/26");
    const fs::path saida = pasta() / "laudo.pdf";
    for (auto _ : st) benchmark::DoNotOptimize(laudo::gerar_laudo(furo, empresa, contrato, saida));
    st.counters["MB"] = double(fs::file_size(saida)) / 1e6;
    st.counters["MB_fotos"] = [] {
        double t = 0;
        for (const QString& p : fotos()) t += double(QFile(p).size());
        return t / 1e6;
    }();
}
BENCHMARK(BM_Laudo12Fotos12MP)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AbrirAnotador12MP(benchmark::State& st) {
    taludex::test::InteracaoRoteirizada roteiro;
    const QString foto = fotos()[1];  // stored sideways
    for (auto _ : st) {
        ui::AnotadorCaixa d(roteiro, foto, {{0.1, 0.1, "0,00"}, {0.5, 0.5, "7,40"}});
        d.show();
        // Painted: the view has drawn the picture.
        d.view->viewport()->repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(d.tamanho_imagem());
    }
}
BENCHMARK(BM_AbrirAnotador12MP)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RenderPng12MP(benchmark::State& st) {
    taludex::test::InteracaoRoteirizada roteiro;
    ui::AnotadorCaixa d(
        roteiro, fotos()[1],
        {{0.1, 0.1, "0,00"}, {0.3, 0.3, "1,45"}, {0.5, 0.5, "3,45"}, {0.7, 0.7, "5,10"}, {0.9, 0.9, "FIM"}});
    const QString destino = config::path_text(pasta() / "anotada.png");
    for (auto _ : st) benchmark::DoNotOptimize(d.render_png(destino));
    st.counters["MB"] = double(QFile(destino).size()) / 1e6;
}
BENCHMARK(BM_RenderPng12MP)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
