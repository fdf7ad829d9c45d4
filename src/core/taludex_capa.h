#pragma once
// The company's cover and header settings, kept in capa_config.json in the
// data folder: independent of the project file, so they serve every work.
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/taludex_copias.h"

namespace taludex::capa {

using json = nlohmann::ordered_json;

inline const QString TITULO_PADRAO = QStringLiteral("RELATÓRIO DE SONDAGEM");
inline const QString COR_PRIMARIA_PADRAO = QStringLiteral("#0B4EA2");
inline const QString COR_SECUNDARIA_PADRAO = QStringLiteral("#0AAE9C");

struct CapaConfig {
    QString logo_path;
    QString empresa;
    QString subtitulo;
    QString cnpj;
    QString endereco;
    QString cidade_uf;
    QString telefone;
    QString email;
    QString site;
    QString titulo_rel = TITULO_PADRAO;
    QString subtitulo_rel;
    QString observacoes;
    QString cor_primaria = COR_PRIMARIA_PADRAO;
    QString cor_secundaria = COR_SECUNDARIA_PADRAO;
    QString cabecalho_linha1;
    QString cabecalho_linha2;
    QString cabecalho_linha3;
    QStringList imagens_extra;
    // The cover is drawn in its own colours only when asked; otherwise it
    // wears the company's, as every other document does.
    bool usar_cores_proprias = false;
    bool operator==(const CapaConfig&) const = default;
};

// DATA_DIR / "capa_config.json".
std::filesystem::path CAPA_FILE();

// DATA_DIR / "capa": the copies of the logo and pictures of the cover.
std::filesystem::path CAPA_DIR();

// The path to store for a logo or picture the user chose for the cover, copied
// into `pasta` by copias::copiar under its own name (a name taken by another
// file numbered "nome (2).ext"...).
copias::Copia copiar_imagem(const QString& caminho, const std::filesystem::path& pasta = CAPA_DIR());

// The file's object: the field names as keys, in field order.
json to_dict(const CapaConfig& c);
// Every member that names a field sets it; other members are ignored, missing
// ones keep their defaults; a number or a boolean given for a text keeps its
// text, and an image list that is not a list of texts keeps what is texts.
// Anything but an object gives the defaults.
CapaConfig from_dict(const json& d);

// The settings in `arquivo`, nothing when it is missing, unreadable, not JSON
// or not an object (the command line must tell a wrong path from defaults).
std::optional<CapaConfig> ler(const std::filesystem::path& arquivo);

// Never fails: any problem gives the defaults.
CapaConfig carregar(const std::optional<std::filesystem::path>& arquivo = std::nullopt);

// The settings a document is built from: the defaults when there is no file;
// when the file is there but cannot be read it is copied aside and
// io::ErroLeitura is thrown naming it, so that no document is built from the
// defaults in its place.
CapaConfig carregar_ou_falhar(const std::optional<std::filesystem::path>& arquivo = std::nullopt);

// Writes the whole file atomically, after copying aside a file that exists but
// cannot be read as settings. Returns the path written; throws
// io::ErroGravacao with a Portuguese message when it cannot be written.
std::filesystem::path salvar(const CapaConfig& conf,
                             const std::optional<std::filesystem::path>& arquivo = std::nullopt);

}  // namespace taludex::capa
