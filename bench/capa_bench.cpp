// The work's own documents: the synthetic report of a large work, and the
// cover with and without phone-camera pictures.
#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <random>

#include "core/taludex_capa.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_capa_pdf.h"
#include "reports/taludex_sintetico.h"
#include "support/bench_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

// One folder for the whole run (asking again would empty it).
const fs::path& pasta() {
    static const fs::path d = bench::pasta("capa");
    return d;
}

// A 12-megapixel phone photo (4000 × 3000) with enough detail that its JPEG
// is as large as a real one.
QString foto_12mp(const fs::path& dir, const char* nome, int semente) {
    const fs::path p = dir / nome;
    // An existing file is returned as it is, whatever the seed, so a name must keep to one seed.
    // This matters because the benchmark library may call a benchmark function several times while
    // it settles the number of passes, and 12 million noisy pixels are slow to make.
    if (!fs::exists(p)) {
        QImage img(4000, 3000, QImage::Format_RGB32);
        // A fixed seed gives the same noise sequence each time. The three channels draw from it in
        // turn, so changing the order of the draws changes the picture.
        std::mt19937 g(semente);
        std::uniform_int_distribution<int> ruido(-40, 40);
        for (int y = 0; y < img.height(); ++y) {
            auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                // Red rises from left to right and green from top to bottom. The noise can leave
                // the byte range, and qRgb keeps only the low eight bits: at the right edge 254 +
                // 40 = 294 would wrap to 38, a dark speck, where the clamp gives 255.
                const int r = std::clamp(x * 255 / 4000 + ruido(g), 0, 255);
                const int gg = std::clamp(y * 255 / 3000 + ruido(g), 0, 255);
                const int b = std::clamp(128 + ruido(g), 0, 255);
                linha[x] = qRgb(r, gg, b);
            }
        }
        img.save(QString::fromStdString(p.string()), "JPEG", 90);
    }
    return QString::fromStdString(p.string());
}

// Fills in texts only, with no picture paths, so the covers without images use it as it is and the
// photo benchmark adds its files on top.
capa::CapaConfig conf_texto() {
    capa::CapaConfig c;
    c.empresa = QStringLiteral("Geotécnica Planalto Ltda.");
    c.subtitulo = QStringLiteral("Sondagens geotécnicas e ensaios de campo");
    c.cnpj = QStringLiteral("12.345.678/0001-90");
    c.endereco = QStringLiteral("SIA Trecho 3, Lote 1.250");
    c.cidade_uf = QStringLiteral("Brasília / DF");
    c.telefone = QStringLiteral("(61) 3333-4455");
    c.email = QStringLiteral("contato@planalto.com.br");
    c.site = QStringLiteral("www.planalto.com.br");
    c.subtitulo_rel = QStringLiteral("Edifício Residencial Parque das Águas");
    c.observacoes = QStringLiteral(
        "Sondagens executadas conforme a NBR 6484.\nProfundidades em metros a partir da boca do furo.\n"
        "Os resultados referem-se exclusivamente aos pontos ensaiados.");
    return c;
}

void BM_Sintetico200Furos10CamadasMemoria(benchmark::State& state) {
    // Static, so that repeated calls of this function share one project and its making stays out
    // of the timed loop.
    static const models::Projeto p = bench::projeto_grande(200, 20, 10);
    for (auto _ : state) {
        pdf::Canvas c;
        // Building the report object is part of the timed work, along with drawing it and turning
        // the canvas into bytes.
        sintetico::RelatorioSintetico(p).desenhar(c);
        const std::string bytes = c.to_bytes();
        benchmark::DoNotOptimize(bytes.data());
        // Set inside the loop because the canvas and the bytes end with the pass; the values of
        // the last pass stand.
        state.counters["pages"] = c.page_count();
        state.counters["bytes"] = double(bytes.size());
    }
}
BENCHMARK(BM_Sintetico200Furos10CamadasMemoria)->Unit(benchmark::kMillisecond);

void BM_Sintetico200Furos10CamadasArquivo(benchmark::State& state) {
    static const models::Projeto p = bench::projeto_grande(200, 20, 10);
    const fs::path saida = pasta() / "sintetico.pdf";
    // Every pass writes over the same file, so the size read after the loop is that of one report,
    // not a sum.
    for (auto _ : state) benchmark::DoNotOptimize(sintetico::gerar_sintetico(p, saida));
    state.counters["bytes"] = double(fs::file_size(saida));
}
BENCHMARK(BM_Sintetico200Furos10CamadasArquivo)->Unit(benchmark::kMillisecond);

void BM_CapaLogoETresFotos12MP(benchmark::State& state) {
    capa::CapaConfig c = conf_texto();
    // The four pictures are ready before the loop starts. Each has its own name and seed, so none
    // is a copy of another.
    c.logo_path = foto_12mp(pasta(), "logo.jpg", 1);
    c.imagens_extra = {foto_12mp(pasta(), "foto1.jpg", 2), foto_12mp(pasta(), "foto2.jpg", 3),
                       foto_12mp(pasta(), "foto3.jpg", 4)};
    const fs::path saida = pasta() / "capa_fotos.pdf";
    for (auto _ : state) benchmark::DoNotOptimize(capa::gerar_capa_pdf(c, saida));
    state.counters["bytes"] = double(fs::file_size(saida));
    // The size of one input photo, to set beside the size of the finished cover; it is not the
    // total of the four.
    state.counters["input_bytes"] = double(fs::file_size(pasta() / "foto1.jpg"));
}
BENCHMARK(BM_CapaLogoETresFotos12MP)->Unit(benchmark::kMillisecond);

void BM_CapaSemImagens(benchmark::State& state) {
    const capa::CapaConfig c = conf_texto();
    const fs::path saida = pasta() / "capa_texto.pdf";
    for (auto _ : state) benchmark::DoNotOptimize(capa::gerar_capa_pdf(c, saida));
    state.counters["bytes"] = double(fs::file_size(saida));
}
BENCHMARK(BM_CapaSemImagens)->Unit(benchmark::kMicrosecond);

void BM_CapaSemImagensMemoria(benchmark::State& state) {
    const capa::CapaConfig c = conf_texto();
    for (auto _ : state) {
        pdf::Canvas cv;
        // Draws straight on a canvas and stops at the bytes, so no output file is named or
        // measured here.
        capa::desenhar_capa(c, cv);
        benchmark::DoNotOptimize(cv.to_bytes());
    }
}
BENCHMARK(BM_CapaSemImagensMemoria)->Unit(benchmark::kMicrosecond);

}  // namespace
