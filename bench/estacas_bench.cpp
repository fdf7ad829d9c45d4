// Pile capacity: every tip depth of a 40 m borehole for every pile type and
// five diameters.
#include <benchmark/benchmark.h>

#include "geotech/taludex_estacas.h"
#include "support/bench_support.h"

using namespace taludex;

namespace {

void BM_estacas_furo_40m(benchmark::State& st) {
    const auto p = bench::projeto_grande(1, 40, 12);
    const auto& furo = p.furos.front();
    for (auto _ : st) {
        size_t pontas = 0;
        for (const auto& t : estacas::tipos())
            for (double d : {0.30, 0.40, 0.50, 0.60, 0.80})
                pontas += estacas::calcular(furo, t.tipo, *estacas::circular(d)).pontas.size();
        benchmark::DoNotOptimize(pontas);
    }
}
BENCHMARK(BM_estacas_furo_40m)->Unit(benchmark::kMillisecond);

}  // namespace
