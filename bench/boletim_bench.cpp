// The log of a 100 m borehole (100 samples, 20 layers, water, casing; 4
// pages): time to write the file, and its size.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "support/bench_support.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_boletim.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

const models::Projeto& projeto() {
    static const models::Projeto p = [] {
        models::Projeto p = bench::projeto_grande(1, 100, 20);
        // Samples at 1..100 m would end at 101 m; the limit makes it 100 m.
        p.furos[0].limite_sondagem = 100.0;
        return p;
    }();
    return p;
}

void BM_Boletim100m(benchmark::State& state) {
    const models::Projeto& p = projeto();
    const fs::path saida = fs::temp_directory_path() / "taludex-bench-boletim.pdf";
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            boletim::gerar_boletim(p.furos[0], p.contrato, p.empresa, p.responsavel, saida));
    }
    state.counters["bytes"] = double(fs::file_size(saida));
    state.counters["pages"] = boletim::plano_paginas(100.0).paginas;
    fs::remove(saida);
}
BENCHMARK(BM_Boletim100m)->Unit(benchmark::kMillisecond);

// The same document built in memory only: the drawing and compression alone.
void BM_Boletim100mMemoria(benchmark::State& state) {
    const models::Projeto& p = projeto();
    const boletim::BoletimPDF doc(p.furos[0], p.contrato, p.empresa, p.responsavel);
    size_t bytes = 0;
    for (auto _ : state) {
        pdf::Canvas c;
        doc.desenhar(c);
        bytes = c.to_bytes().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_Boletim100mMemoria)->Unit(benchmark::kMillisecond);

}  // namespace
