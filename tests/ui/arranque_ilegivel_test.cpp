// Start-up over data files that cannot be read, the way the program starts:
// the notice names each file and its reason, and promises a kept copy only
// where one was made (a folder or a pipe in a file's place has none).
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/taludex_config.h"
#include "support/test_support.h"
#include "ui/taludex_app.h"

namespace {

namespace fs = std::filesystem;
using namespace taludex;

// Starts the program and gives back the text of the notice it shows once
// its window is up (closing it), or nothing.
QString aviso_de_arranque() {
    QString texto;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texto = box->text();
            box->accept();
        }
    });
    vigia.start(20);
    int argc = 1;
    char nome[] = "taludex";
    char* argv[] = {nome, nullptr};
    ui::Aplicacao a = ui::run(argc, argv);
    EXPECT_NE(a.janela, nullptr);
    for (int i = 0; i < 100 && texto.isEmpty(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return texto;
}

TEST(ArranqueIlegivel, AvisoSoPrometeCopiaOndeHouveCopia) {
    config::ensure_dirs();
    const fs::path dados = config::DATA_DIR();
    const fs::path projeto = config::PROJECT_FILE();

    // A folder where the project file should be: nothing to copy.
    fs::remove_all(projeto);
    fs::create_directories(projeto);
    QString texto = aviso_de_arranque();
    EXPECT_TRUE(texto.contains(QStringLiteral("é uma pasta"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("cópia"))) << texto.toStdString();
    fs::remove_all(projeto);

    // A damaged project file: copied aside, and the notice says where.
    test::write_file(projeto, "{ isto não é json");
    texto = aviso_de_arranque();
    EXPECT_TRUE(texto.contains(QStringLiteral("Uma cópia dele foi guardada em"))) << texto.toStdString();
    fs::remove_all(projeto);
    for (const auto& e : fs::directory_iterator(dados))
        if (e.path().filename().string().find(".ilegivel-") != std::string::npos) fs::remove(e.path());
}

}  // namespace
