// Without arguments the window; with any, the command line (no display needed).
#include <QCoreApplication>
#include <QStringList>

#include <iostream>

#include "cli/taludex_cli.h"
#include "core/taludex_plataforma.h"
#include "ui/taludex_app.h"

int main(int argc, char** argv) {
    if (argc <= 1) {
        auto aplicacao = taludex::ui::run(argc, argv);
        return aplicacao.app->exec();
    }
    // A core application only: gives the report writers Qt's image plugins and
    // the arguments as Unicode on every platform, without needing a display.
    taludex::plataforma::preparar_console();
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return taludex::cli::executar(args, std::cout, std::cerr);
}
