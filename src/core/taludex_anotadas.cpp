#include "core/taludex_anotadas.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QUuid>

#include <exception>
#include <filesystem>
#include <set>

#include "core/taludex_config.h"
#include "core/taludex_arquivo.h"

namespace taludex::anotadas {

namespace fs = std::filesystem;

QString nova_id() {
    return QUuid::createUuid().toString(QUuid::Id128).toLower().left(8);
}

QString nome_anotada(const models::FotoFuro& foto) {
    return foto.id + QLatin1Char('_') + QFileInfo(foto.arquivo).completeBaseName() +
           QStringLiteral("_anotada.jpg");
}

namespace {

// The same record read again gets the same id: an unsaved start never leaves
// a new copy of a picture behind.
QString id_estavel(const models::Furo& furo, size_t i, const models::FotoFuro& foto, int tentativa) {
    const QString chave = furo.nome() + QLatin1Char('|') + QString::number(i) + QLatin1Char('|') +
                          foto.arquivo + QLatin1Char('|') + QString::number(tentativa);
    return QString::fromLatin1(
        QCryptographicHash::hash(chave.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
}

}  // namespace

bool separar(std::vector<models::Furo>& furos) {
    bool mudou = false;
    std::set<QString> ids;
    std::set<QString> anotadas;
    for (models::Furo& furo : furos)
        for (size_t i = 0; i < furo.fotos.size(); ++i) {
            models::FotoFuro& foto = furo.fotos[i];
            for (int t = 0; foto.id.isEmpty() || ids.count(foto.id); ++t) {
                foto.id = id_estavel(furo, i, foto, t);
                mudou = true;
            }
            ids.insert(foto.id);
            if (foto.arquivo_anotado.isEmpty()) continue;
            if (anotadas.insert(foto.arquivo_anotado).second) continue;
            // A picture an earlier record already shows: this record gets its
            // own copy beside it. A file of that name that is not the same
            // picture is never replaced; the record keeps the shared one then.
            const fs::path origem = config::text_path(foto.arquivo_anotado);
            const fs::path destino =
                origem.parent_path() /
                config::text_path(foto.id + QLatin1Char('_') + config::path_text(origem.filename()));
            const auto bytes = io::ler_arquivo(origem);
            if (!bytes) continue;
            std::error_code ec;
            if (fs::exists(destino, ec)) {
                if (io::ler_arquivo(destino) != bytes) continue;
            } else {
                try {
                    io::gravar_atomico(destino, *bytes);
                } catch (const std::exception&) {
                    continue;
                }
            }
            foto.arquivo_anotado = config::path_text(destino);
            anotadas.insert(foto.arquivo_anotado);
            mudou = true;
        }
    return mudou;
}

}  // namespace taludex::anotadas
