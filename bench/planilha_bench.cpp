// The field sheet of a 1,000-sample borehole in the real main window: refilling
// the table when the page is shown, and handling one typed cell.
#include <QApplication>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include <memory>

#include "support/bench_support.h"
#include "ui/taludex_app.h"
#include "ui/taludex_interacao.h"
#include "ui/taludex_page_planilha.h"

using namespace taludex;

namespace {

struct Tela {
    std::unique_ptr<ui::MainWindow> janela;
    ui::PaginaPlanilha* pagina = nullptr;
};

Tela& tela() {
    static Tela t = [] {
        Tela t;
        t.janela = std::make_unique<ui::MainWindow>(bench::projeto_grande(1, 1000, 20),
                                                    std::make_unique<ui::InteracaoRoteirizada>());
        t.janela->show();
        t.janela->set_furo_atual(0);
        t.janela->_goto(3);
        t.pagina = dynamic_cast<ui::PaginaPlanilha*>(t.janela->pagina(3));
        QApplication::processEvents();
        return t;
    }();
    return t;
}

void BM_LoadPlanilha1000(benchmark::State& state) {
    Tela& t = tela();
    for (auto _ : state) {
        t.pagina->_load_planilha();
    }
    state.counters["rows"] = t.pagina->plan_table->rowCount();
}
BENCHMARK(BM_LoadPlanilha1000)->Unit(benchmark::kMillisecond);

// A typed cell as the table delivers it: the item's text changes, the page
// parses it into the sample and rewrites N.
void BM_EdicaoCelula(benchmark::State& state) {
    Tela& t = tela();
    t.pagina->_load_planilha();
    QTableWidget* tab = t.pagina->plan_table;
    const int colunas[] = {ui::COL_G1, ui::COL_G2, ui::COL_P3, ui::COL_FRAC, ui::COL_PROF};
    const QString textos[] = {QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("10cm"),
                              QStringLiteral("2/45"), QStringLiteral("3,45")};
    int i = 0;
    for (auto _ : state) {
        const int k = i % 5;
        const int linha = (i * 37) % 1000;
        // A cell comes back every 1,000 edits, each time with the other of two
        // texts, so that every edit is a real change.
        tab->item(linha, colunas[k])->setText((i / 1000) % 2 ? textos[k] : QStringLiteral("1"));
        ++i;
    }
    state.counters["n_spt"] = tab->item(0, ui::COL_NSPT)->text().toInt();
}
BENCHMARK(BM_EdicaoCelula)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    tela().janela.reset();
    benchmark::Shutdown();
    return 0;
}
