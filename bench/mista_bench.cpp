// The technical log of a mixed borehole: 20 m of SPT (20 samples, 5 layers)
// then 40 rotary runs, with and without a 12-megapixel core-box photo (decoded,
// turned upright and reduced on every run): time to write the file, and its
// size.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <cstdlib>
#include <filesystem>

#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_mista_pdf.h"
#include "support/bench_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

// One folder for the whole run (asking for it again would empty it).
const fs::path& pasta() {
    static const fs::path d = bench::pasta("mista");
    return d;
}

// One borehole with 20 samples and 5 layers, built once. The benchmarks keep references and
// pointers into it, which stay valid because the static is never changed or moved.
const models::Projeto& projeto() {
    static const models::Projeto p = bench::projeto_grande(1, 20, 5);
    return p;
}

// A photo as a camera writes it: 4000 × 3000, grain and detail everywhere,
// so that its JPEG is of a realistic size (a few megabytes).
QString foto() {
    // The picture is painted and encoded on the first call only; later calls return the stored
    // path. The first call comes from furo_misto, ahead of the timed loops, so making the photo
    // isn't measured.
    static const QString caminho = [] {
        const fs::path arquivo = pasta() / "caixa_12mp.jpg";
        QImage img(4000, 3000, QImage::Format_RGB32);
        // The fixed seed gives the same grain on every run, which keeps the photo comparable
        // between runs.
        QRandomGenerator rng(7);
        for (int y = 0; y < img.height(); ++y) {
            auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
            // Integer division splits the height into five flat bands of 600 rows: row 599 gives
            // 0, row 600 gives 25 and row 2999 gives 100.
            const int faixa = (y / 600) * 25;
            for (int x = 0; x < img.width(); ++x) {
                const int g = 90 + faixa + int(rng.bounded(40)) + (x / 50 % 2) * 10;
                linha[x] = qRgb(g + 20, g, g - 15);
            }
        }
        QPainter p(&img);
        p.setPen(QPen(QColor("#3B2612"), 30));
        // Dark bars 30 pixels thick cover the band edges at rows 600, 1200, 1800 and 2400.
        for (int r = 1; r < 5; ++r) p.drawLine(0, r * 600, 4000, r * 600);
        // The painter is still active on the image, so it is ended before the image is saved.
        p.end();
        // Stopping the process here prevents a benchmark from reporting times for a document whose
        // photo was never written.
        if (!img.save(config::path_text(arquivo), "JPEG", 90)) std::abort();
        return config::path_text(arquivo);
    }();
    return caminho;
}

// Fills the rotary part to continue the SPT borehole: the link is by name, and callers also pass
// that same borehole, furos[0], to the report. With com_foto false the image path keeps its
// default.
mista::FuroMisto furo_misto(bool com_foto) {
    mista::FuroMisto fm;
    fm.nome = "SM-01";
    fm.prof_inicio_rot = 20.45;
    fm.furo_spt_nome = projeto().furos[0].nome();
    fm.local = QStringLiteral("Quadra 104, Lote 8 — Águas Claras, Brasília/DF");
    fm.observacoes = QStringLiteral(
        "Furo iniciado a percussão até o impenetrável e continuado por sondagem rotativa com barrilete duplo "
        "livre HQ.\nPerda total de água de circulação no primeiro trecho.\nTestemunhos em 8 caixas.");
    fm.classificado_por = QStringLiteral("Geól. Renata Siqueira");
    fm.aprovado_por = QStringLiteral("Eng. Marina Costa");
    for (int i = 0; i < 40; ++i) {
        mista::ManobraRotativa m;
        // Runs of 1.5 m follow each other without gaps from the depth set in prof_inicio_rot: the
        // first spans 20.45 to 21.95 m, the fortieth 78.95 to 80.45 m.
        m.prof_ini = 20.45 + 1.5 * i;
        m.prof_fim = m.prof_ini + 1.5;
        // Recovery grows from 1.00 to 1.39 m, staying below the 1.5 m length of the run.
        m.testem_recup = 1.0 + 0.01 * i;
        // Scatters the values within 0 to 99 without repeating one in 40 runs: 0, 17, 34, 51, 68,
        // 85, then 102 wraps to 2.
        m.rqd = (i * 17) % 100;
        m.grau_alt = mista::GRAUS_ALT[i % 5];
        m.litologia = QStringLiteral(
                          "Gnaisse bandado, cinza, %1, com fraturas oxidadas a 30° e 60° do eixo; "
                          "bandas quartzo-feldspáticas.")
                          .arg(i % 2 ? QStringLiteral("pouco alterado") : QStringLiteral("são"));
        m.perda_dagua = QStringLiteral("0,10 l/min.m/(kg/cm²)");
        m.permeab_k = QStringLiteral("1E-5");
        m.descontinuidades = QStringLiteral("Juntas fechadas, planas, lisas.");
        fm.manobras.push_back(m);
    }
    if (com_foto) fm.imagem_caixa = foto();
    return fm;
}

// Shared body of the two file benchmarks. Project, borehole and photo are prepared before the
// loop, leaving only the generation and writing of the PDF inside it.
void escrever(benchmark::State& state, bool com_foto) {
    const models::Projeto& p = projeto();
    const mista::FuroMisto fm = furo_misto(com_foto);
    const capa::CapaConfig conf;
    // Separate names keep one variant from overwriting the other. The parentheses are needed
    // because / binds tighter than the conditional operator.
    const fs::path saida = pasta() / (com_foto ? "com_foto.pdf" : "sem_foto.pdf");
    for (auto _ : state)
        benchmark::DoNotOptimize(mista::gerar_boletim_pdf(fm, p.contrato, p.empresa, &p.responsavel, conf,
                                                          saida, &p.furos[0], QStringLiteral("tecnico")));
    state.counters["bytes"] = double(fs::file_size(saida));
    // The photo's own size is reported beside the PDF's, to show how much the reduction saves;
    // foto() only returns its stored path here.
    if (com_foto) state.counters["photo_bytes"] = double(fs::file_size(config::text_path(foto())));
}

void BM_MistaTecnicoComFoto12MP(benchmark::State& state) {
    escrever(state, true);
}
// Process CPU time counts the work of all threads, not just the one running the loop.
BENCHMARK(BM_MistaTecnicoComFoto12MP)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_MistaTecnicoSemFoto(benchmark::State& state) {
    escrever(state, false);
}
BENCHMARK(BM_MistaTecnicoSemFoto)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same documents built in memory only: drawing, photo decoding and
// compression, without the file system.
void em_memoria(benchmark::State& state, bool com_foto) {
    const models::Projeto& p = projeto();
    const mista::FuroMisto fm = furo_misto(com_foto);
    const capa::CapaConfig conf;
    // Declared outside the loop because each canvas is gone by the time the counter is set.
    size_t bytes = 0;
    for (auto _ : state) {
        pdf::Canvas c;
        mista::desenhar_boletim_pdf(
            c, {fm, p.contrato, p.empresa, &p.responsavel, conf, &p.furos[0], mista::Modo::Tecnico});
        bytes = c.to_bytes().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}

void BM_MistaTecnicoComFoto12MPMemoria(benchmark::State& state) {
    em_memoria(state, true);
}
BENCHMARK(BM_MistaTecnicoComFoto12MPMemoria)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Set against its twin with the photo, this gives the cost of handling the image alone.
void BM_MistaTecnicoSemFotoMemoria(benchmark::State& state) {
    em_memoria(state, false);
}
BENCHMARK(BM_MistaTecnicoSemFotoMemoria)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
