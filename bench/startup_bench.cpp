// Start-up of the window with a 50-borehole work, and a full redraw of it.
//
// BM_inicio_ate_janela measures from starting a fresh process to the main
// window's first paint (offscreen): the process is this program itself, run
// with --filho, which goes through the same run() as the taludex binary and
// reports on its standard output once the window has painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/taludex_config.h"
#include "core/taludex_models.h"
#include "support/bench_support.h"
#include "ui/taludex_app.h"
#include "support/interacao_roteirizada.h"

namespace fs = std::filesystem;
using namespace taludex;

namespace {

fs::path pasta() {
    static const fs::path p = bench::pasta("startup");
    return p;
}

// The child: start as the application does, say so after the first paint.
class AoPintar : public QObject {
public:
    bool eventFilter(QObject*, QEvent* ev) override {
        if (ev->type() == QEvent::Paint && !avisado) {
            avisado = true;
            QTimer::singleShot(0, [] {
                std::fputs("pronto\n", stdout);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }
    bool avisado = false;
};

int filho(int argc, char** argv) {
    auto a = ui::run(argc, argv);
    AoPintar filtro;
    a.janela->installEventFilter(&filtro);
    return a.app->exec();
}

void BM_inicio_ate_janela(benchmark::State& st) {
    const fs::path local = pasta() / "AppData";
    models::salvar_projeto(bench::projeto_grande(50, 40, 10), local / "Taludex" / "dados" / "projeto.json");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LOCALAPPDATA", config::path_text(local));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (auto _ : st) {
        QProcess proc;
        proc.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        proc.start(QCoreApplication::applicationFilePath(), {"--filho"});
        bool ok = proc.waitForReadyRead(20000) && proc.readAllStandardOutput().startsWith("pronto");
        const double s = t.nsecsElapsed() / 1e9;
        proc.waitForFinished(20000);
        if (!ok) {
            st.SkipWithError("the child process did not report its window");
            break;
        }
        st.SetIterationTime(s);
    }
}
BENCHMARK(BM_inicio_ate_janela)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_refresh_all(benchmark::State& st) {
    ui::MainWindow w(bench::projeto_grande(50, 40, 10),
                     std::make_unique<taludex::test::InteracaoRoteirizada>());
    w.show();
    QApplication::processEvents();
    for (auto _ : st) w._refresh_all();
}
BENCHMARK(BM_refresh_all)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--filho") == 0) return filho(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep the windows of this process away from any real data folder.
    qputenv("LOCALAPPDATA", QByteArray::fromStdString(config::path_text(pasta() / "local").toStdString()));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
