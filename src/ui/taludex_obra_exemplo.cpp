#include "ui/taludex_obra_exemplo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The resources of a static library are registered by hand, from outside any namespace.
static void registrar_exemplo() {
    Q_INIT_RESOURCE(taludex_exemplo);
}

namespace taludex::ui {

exemplo::Leitura ler_obra_exemplo(const std::filesystem::path& pasta_fotos) {
    static const bool registrado = (registrar_exemplo(), true);
    (void)registrado;
    // The readers take files: the example is laid out in a folder of its own
    // for as long as it is read, and its pictures copied from there.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        return {std::nullopt,
                QStringLiteral("Não foi possível preparar a obra de exemplo: ") + pasta.errorString()};
    const QString origem = QStringLiteral(":/taludex/exemplo/");
    for (const QString& nome : QDir(origem).entryList(QDir::Files)) {
        const QString destino = pasta.filePath(nome);
        if (!QFile::copy(origem + nome, destino))
            return {std::nullopt, QStringLiteral("Não foi possível preparar a obra de exemplo (") + nome +
                                      QStringLiteral(").")};
        // Resources are read-only; the copies the work keeps must not be.
        QFile::setPermissions(destino,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
    return exemplo::ler(config::text_path(pasta.path()), pasta_fotos);
}

}  // namespace taludex::ui
