// The field sheet of a 1,000-sample borehole in the real main window: refilling
// the table when the page is shown, and handling one typed cell.
#include <QApplication>
#include <QUndoStack>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include <memory>

#include "support/bench_support.h"
#include "ui/taludex_app.h"
#include "support/interacao_roteirizada.h"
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
                                                    std::make_unique<taludex::test::InteracaoRoteirizada>());
        t.janela->show();
        t.janela->set_furo_atual(0);
        t.janela->_goto(ui::Pag::Planilha);
        t.pagina = dynamic_cast<ui::PaginaPlanilha*>(t.janela->pagina(ui::Pag::Planilha));
        QApplication::processEvents();
        // The window goes before the application.
        bench::ao_terminar([] { tela().janela.reset(); });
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

// A block of 1,000 rows × 12 columns pasted at the first cell, as copied
// from a spreadsheet: every cell parsed as typed, the table refilled.
QString bloco_1000() {
    QString t;
    for (int r = 0; r < 1000; ++r) {
        QStringList l;
        l << QString::number(r + 1) << QStringLiteral("%1,45").arg(r) << QStringLiteral("CA")
          << QString::number(r % 9 + 1) << QStringLiteral("15") << QString::number(r % 7 + 2)
          << QStringLiteral("15") << QString::number(r % 5 + 3) << QStringLiteral("15") << QString()
          << QString() << (r % 50 == 0 ? QStringLiteral("PH") : QString());
        t += l.join('\t') + '\n';
    }
    return t;
}

void BM_Colar1000x12(benchmark::State& state) {
    Tela& t = tela();
    const QString bloco = bloco_1000();
    for (auto _ : state) {
        t.pagina->plan_table->setCurrentCell(0, 0);
        t.pagina->_colar_texto(bloco);
    }
    state.counters["rows"] = t.pagina->plan_table->rowCount();
}
BENCHMARK(BM_Colar1000x12)->Unit(benchmark::kMillisecond);

// Undoing the paste of a whole 1,000-row block, then redoing it (two steps
// per iteration).
void BM_DesfazerColagem(benchmark::State& state) {
    Tela& t = tela();
    // From an empty sheet, so that the paste is a change of its own.
    t.janela->projeto().furos[0].amostras.clear();
    t.pagina->_load_planilha();
    t.pagina->_colar_texto(bloco_1000());
    for (auto _ : state) {
        t.pagina->pilha->undo();
        t.pagina->pilha->redo();
    }
    state.counters["rows"] = t.pagina->plan_table->rowCount();
}
BENCHMARK(BM_DesfazerColagem)->Unit(benchmark::kMillisecond);

}  // namespace
