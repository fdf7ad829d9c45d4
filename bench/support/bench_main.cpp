// The benchmarks' one main: the program's folders go under the temporary
// folder (never the user's), and a GUI application exists, since the canvas
// draws emoji and the logo's lettering with the system's fonts and the window
// rows need widgets.
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include "support/bench_support.h"

int main(int argc, char** argv) {
    const QString programa = QFileInfo(QString::fromLocal8Bit(argv[0])).baseName();
    const QString casa = QDir::tempPath() + QStringLiteral("/taludex-%1-home").arg(programa);
    qputenv("HOME", casa.toUtf8());
    qputenv("LOCALAPPDATA", (casa + QStringLiteral("/AppData/Local")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    taludex::bench::terminar();
    benchmark::Shutdown();
    return 0;
}
