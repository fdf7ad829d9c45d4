#pragma once
// The registry of saved works, obras.json: a snapshot of the contract and the
// boreholes of each work, so several clients' works live side by side.
#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace taludex::obras {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

struct ItemObra {
    QString id;
    QString referencia;
    QString cliente;
    QString obra;
    std::optional<QString> updated_at;
    int n_furos = 0;
};

// 12 lower-case hexadecimal digits of a random UUID.
QString nova_id();

// Every work, most recently stored first (stable for equal times; records
// without a time last).
std::vector<ItemObra> listar(const std::optional<fs::path>& arquivo = std::nullopt);

// Replaces the record with that id in place or appends a new one; an empty id
// takes a fresh one. Returns the id used. Throws io::ErroGravacao when the file
// cannot be written.
QString salvar_obra(const QString& id, const json& contrato, const json& furos,
                    const std::optional<fs::path>& arquivo = std::nullopt);

// The first record with that id, as stored.
std::optional<json> carregar_obra(const QString& id, const std::optional<fs::path>& arquivo = std::nullopt);

// Removes every record with that id; true when something was removed.
bool excluir(const QString& id, const std::optional<fs::path>& arquivo = std::nullopt);

// "0012/26 — Prefeitura · 3 furo(s)"
QString rotulo(const ItemObra& item);

}  // namespace taludex::obras
