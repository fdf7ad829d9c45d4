// Cross-section of 30 boreholes of 15 layers each: the engine (stations and
// correlations), and the whole PDF drawn to memory.
#include <benchmark/benchmark.h>

#include "geotech/taludex_secao.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_secao_pdf.h"
#include "support/bench_support.h"

using namespace taludex;

namespace {

constexpr int FUROS = 30, CAMADAS = 15;

models::Projeto obra() {
    auto p = bench::projeto_grande(FUROS, 20, CAMADAS);
    for (std::size_t i = 0; i < p.furos.size(); ++i) {
        p.furos[i].coord_e = 190000.0 + 25.0 * double(i);
        p.furos[i].coord_n = 8250000.0 + (i % 3) * 4.0;
    }
    return p;
}

models::Secao secao(const models::Projeto& p) {
    models::Secao s;
    for (const auto& f : p.furos) s.furos << f.nome();
    return s;
}

void BM_secao_motor_30x15(benchmark::State& st) {
    const auto p = obra();
    const auto s = secao(p);
    for (auto _ : st) {
        auto r = secao::montar(p, s);
        benchmark::DoNotOptimize(r.perfil->poligonos.size());
    }
}
BENCHMARK(BM_secao_motor_30x15)->Unit(benchmark::kMillisecond);

void BM_secao_pdf_30x15(benchmark::State& st) {
    const auto p = obra();
    const auto s = secao(p);
    for (auto _ : st) {
        const secao_pdf::PerfilPDF doc(p, s);
        pdf::Canvas c;
        doc.desenhar(c);
        benchmark::DoNotOptimize(c.to_bytes().size());
    }
}
BENCHMARK(BM_secao_pdf_30x15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
