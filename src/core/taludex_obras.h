#pragma once
// The registry of saved works, obras.json: a snapshot of each whole work
// (contract, boreholes, billing, sketches, mixed boreholes), so several
// clients' works live side by side.
#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "taludex_mista.h"
#include "taludex_models.h"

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

// A work as the registry keeps it. An empty id is given a fresh one when the
// work is stored. Records stored before the registry kept the billing, the
// sketches and the mixed boreholes read them as empty: they belong to the work
// that was open when they were made, never to the one loaded.
struct Obra {
    QString id;
    models::Contrato contrato;
    std::vector<models::Furo> furos;
    models::Medicao medicao;
    std::vector<models::CroquiProjeto> croquis;
    std::vector<mista::FuroMisto> mistos;
    models::ConfigEstacas estacas;
    std::vector<models::Secao> secoes;
};

// The work a project holds, with its mixed boreholes, under `id`.
Obra obra_de(const QString& id, const models::Projeto& p, const std::vector<mista::FuroMisto>& mistos);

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

// Stores a work (see salvar_obra). With `atual`, the registry also remembers
// it as the work the project file holds, so the next start goes on with the
// same id instead of registering the work a second time.
QString salvar(const Obra& obra, bool atual = false, const std::optional<fs::path>& arquivo = std::nullopt);

// The work with that id, read as tolerantly as the project file; nothing when
// the registry has no such record. Throws models::FormatoInvalido when the
// record is damaged, so that no half-read work replaces the one in memory.
std::optional<Obra> ler(const QString& id, const std::optional<fs::path>& arquivo = std::nullopt);

// The id of the work the project file holds, as last stored with `atual`;
// nothing when the registry does not say (older file, never saved, unreadable).
std::optional<QString> id_atual(const std::optional<fs::path>& arquivo = std::nullopt);

// The first record with that id, as stored.
std::optional<json> carregar_obra(const QString& id, const std::optional<fs::path>& arquivo = std::nullopt);

// Removes every record with that id; true when something was removed.
bool excluir(const QString& id, const std::optional<fs::path>& arquivo = std::nullopt);

// When the registry is there but cannot be read, copies it aside and throws
// io::ErroLeitura naming it (the works in it would otherwise vanish from the
// list unseen); nothing happens when it is readable or absent.
void conferir(const std::optional<fs::path>& arquivo = std::nullopt);

// "0012/26 — Prefeitura · 3 furo(s)"
QString rotulo(const ItemObra& item);

}  // namespace taludex::obras
