// Without arguments the window; with any, the command line (no display needed).
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <iostream>

#include "cli/taludex_cli.h"
#include "core/taludex_plataforma.h"
#include "ui/taludex_app.h"

namespace {

QtMessageHandler mensagens_do_qt = nullptr;

// Qt's note that it picked a runtime folder itself (no login session gave
// one, as under cron or in a container) tells a user of the command line
// nothing and would mix with the program's own messages.
void filtrar_mensagem(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    if (texto.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    if (mensagens_do_qt)
        mensagens_do_qt(tipo, contexto, texto);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(tipo, contexto, texto)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc <= 1) {
        auto aplicacao = taludex::ui::run(argc, argv);
        return aplicacao.app->exec();
    }
    // A GUI application without windows: gives the report writers Qt's image
    // plugins and fonts (emoji and other scripts in the documents are drawn
    // with them) and the arguments as Unicode on every platform. Where the
    // native platform would want a display, the off-screen one needs none.
    taludex::plataforma::preparar_console();
#if !defined(_WIN32) && !defined(__APPLE__)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen;minimal");
#endif
    mensagens_do_qt = qInstallMessageHandler(filtrar_mensagem);
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return taludex::cli::executar(args, std::cout, std::cerr);
}
