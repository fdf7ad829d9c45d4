// Saving and loading a large project, and listing a large works registry.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/taludex_models.h"
#include "core/taludex_obras.h"
#include "support/bench_support.h"

namespace fs = std::filesystem;
using namespace taludex;

namespace {

fs::path pasta() {
    // Asked for once per run; the benchmarks below share this folder and tell their files apart by
    // name.
    static const fs::path p = bench::pasta("core");
    return p;
}

void BM_salvar_projeto(benchmark::State& st) {
    const auto p = bench::projeto_grande(50, 40, 10);
    const fs::path arq = pasta() / "projeto.json";
    for (auto _ : st) benchmark::DoNotOptimize(models::salvar_projeto(p, arq));
    st.counters["bytes"] = double(fs::file_size(arq));
}
BENCHMARK(BM_salvar_projeto)->Unit(benchmark::kMillisecond);

void BM_carregar_projeto(benchmark::State& st) {
    const fs::path arq = pasta() / "projeto.json";
    // Writes its own input before the timing, so it also works when run alone, without the saving
    // benchmark before it.
    models::salvar_projeto(bench::projeto_grande(50, 40, 10), arq);
    for (auto _ : st) benchmark::DoNotOptimize(models::carregar_projeto(arq));
}
BENCHMARK(BM_carregar_projeto)->Unit(benchmark::kMillisecond);

// 200 works; the argument is the boreholes per work (each 15 rows, 5 layers).
void BM_listar_obras(benchmark::State& st) {
    const fs::path arq = pasta() / "obras.json";
    // The function runs once per argument and perhaps more; without this, a run would add its
    // works to a registry already filled by an earlier one.
    fs::remove(arq);
    const auto p = bench::projeto_grande(int(st.range(0)), 15, 5);
    obras::json furos = obras::json::array();
    // The boreholes are converted once, and the same array is stored in all 200 works.
    for (const auto& f : p.furos) furos.push_back(models::to_dict(f));
    for (int i = 0; i < 200; ++i) {
        models::Contrato c;
        // Padded to four digits, the references run from 0000/26 to 0199/26, so no two works share
        // one.
        c.referencia = QString("%1/26").arg(i, 4, 10, QChar('0'));
        obras::salvar_obra("", models::to_dict(c), furos, arq);
    }
    for (auto _ : st) benchmark::DoNotOptimize(obras::listar(arq));
    st.counters["bytes"] = double(fs::file_size(arq));
}
BENCHMARK(BM_listar_obras)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
