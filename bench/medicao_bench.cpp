// The billing PDF of a large measurement: 30 items and 60 calculation-memory
// lines (three pages), with the bank data and the PIX code.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_medicao.h"
#include "support/bench_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

// Built once, on the first call, and shared read-only by both benchmarks. Each asks for it before
// its loop, so the construction isn't timed.
const models::Projeto& projeto() {
    static const models::Projeto p = [] {
        models::Projeto p = bench::projeto_grande(60, 20, 4);
        auto& m = p.medicao;
        // The generated project already carries six items; without clearing, the table would have
        // 36 rows instead of 30.
        m.itens.clear();
        for (int i = 0; i < 30; ++i) {
            models::ItemMedicao it;
            it.descricao = QStringLiteral("Sondagem à percussão SPT — trecho %1").arg(i + 1);
            it.medido = 10.5 + i;
            it.valor_unitario = 85.0 + i;
            m.itens.push_back(it);
        }
        // The generator also adds one line per borehole, with a flat 40 m. These are replaced by
        // 60 lines whose depth is computed from each borehole's own data.
        m.detalhes.clear();
        for (const auto& f : p.furos) {
            models::DetalheMedicao d;
            d.sondagem = f.nome();
            d.termino = QStringLiteral("10/03/2026");
            d.executado = d.medido = calc::profundidade_final(f);
            d.coordenadas = f.coordenadas;
            d.observacao = f.observacao;
            m.detalhes.push_back(d);
        }
        m.observacao = QStringLiteral("Pagamento em até 15 dias após a emissão.");
        m.data_vencimento = QStringLiteral("30/03/2026");
        p.empresa.banco = QStringLiteral("Banco do Brasil");
        p.empresa.titular_pix = QStringLiteral("Geotécnica Planalto Ltda.");
        return p;
    }();
    return p;
}

void BM_Medicao30Itens60Detalhes(benchmark::State& state) {
    const models::Projeto& p = projeto();
    const fs::path saida = fs::temp_directory_path() / "taludex-bench-medicao.pdf";
    // Every pass writes to the same path, so only the last PDF remains to be measured.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            medicao::gerar_medicao(p.medicao, p.contrato, p.empresa, p.responsavel, saida));
    // The size must be read before the file is removed, since file_size throws on a missing path.
    state.counters["bytes"] = double(fs::file_size(saida));
    fs::remove(saida);
}
BENCHMARK(BM_Medicao30Itens60Detalhes)->Unit(benchmark::kMillisecond);

// Drawing and compression alone, in memory.
void BM_Medicao30Itens60DetalhesMemoria(benchmark::State& state) {
    const models::Projeto& p = projeto();
    for (auto _ : state) {
        // A fresh canvas per pass keeps pages from piling up across iterations.
        pdf::Canvas c;
        medicao::MedicaoPDF(p.medicao, p.contrato, p.empresa, p.responsavel).desenhar(c);
        benchmark::DoNotOptimize(c.to_bytes());
        // Assigned, not added, so the counter ends as the page count of one document.
        state.counters["pages"] = c.page_count();
    }
}
BENCHMARK(BM_Medicao30Itens60DetalhesMemoria)->Unit(benchmark::kMillisecond);

}  // namespace
