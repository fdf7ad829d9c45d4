/*
 * Keeps each work as one record in a JSON registry file and reads it back as a list, by id or as a
 * typed work. A write loads the whole registry, changes it in memory and passes all of it to
 * io::gravar_json. salvar turns a typed work into JSON members for gravar_registro, and ler
 * rebuilds it from the record carregar_obra finds. Nothing is cached between calls, so the file is
 * the shared state. Most reads take an unreadable registry for an empty one; conferir is the call
 * that reports it.
 */
#include "taludex_obras.h"

#include <QDateTime>
#include <QUuid>

#include <algorithm>

#include "taludex_arquivo.h"
#include "taludex_caminhos.h"
#include "taludex_config.h"
#include "taludex_obras_listagem.h"

namespace taludex::obras {

namespace {

// Without a path the configured registry is used, asked for again at each call.
fs::path arquivo_de(const std::optional<fs::path>& a) {
    return a.value_or(config::OBRAS_FILE());
}

// The registry as an object whose "obras" is an array, or nothing when the
// file is not one (not JSON, not an object, "obras" not a list).
std::optional<json> interpretar(const std::string& texto) {
    auto j = io::parse_json(texto);
    if (!j || !j->is_object()) return std::nullopt;
    auto it = j->find("obras");
    // A registry without the list gains an empty one here, so callers can index "obras" without
    // checking for it.
    if (it == j->end()) {
        (*j)["obras"] = json::array();
    } else if (!it->is_array()) {
        return std::nullopt;
    }
    return j;
}

// Falls back to an empty registry when there is no text or interpretar refuses it, so the result
// holds an "obras" array in either case. The file is marked as readable only once its text has
// passed that test.
json _ler_arquivo(const fs::path& p) {
    if (auto texto = io::ler_arquivo(p))
        if (auto j = interpretar(*texto)) {
            io::marcar_legivel(p);
            return *j;
        }
    return json{{"obras", json::array()}};
}

// The check given to io::gravar_json is the one reads use, so both agree on what counts as a
// registry.
void _gravar_arquivo(const fs::path& p, const json& j) {
    config::ensure_dirs();
    io::gravar_json(p, j, [](const std::string& t) { return interpretar(t).has_value(); });
}

// A missing member and one that is not a string both give an empty text, so a number or null
// stored under the key does not throw.
QString texto(const json& o, const char* k) {
    if (!o.is_object()) return {};
    auto it = o.find(k);
    if (it == o.end() || !it->is_string()) return {};
    return QString::fromStdString(it->get<std::string>());
}

// A record without a textual id compares as the empty id. gravar_registro never searches for that
// one, because it replaces an empty id before looking.
bool mesmo_id(const json& rec, const QString& id) {
    return rec.is_object() && texto(rec, "id") == id;
}

}  // namespace

QString nova_id() {
    // Id128 writes the UUID as 32 hexadecimal digits without braces or hyphens, so the first 12
    // need no further cleaning.
    return QUuid::createUuid().toString(QUuid::Id128).toLower().left(12);
}

std::vector<ItemObra> listar(const std::optional<fs::path>& arquivo) {
    auto texto = io::ler_arquivo(arquivo_de(arquivo));
    if (!texto) return {};
    auto lidos = ler_listagem(*texto);
    if (!lidos) return {};
    auto itens = std::move(*lidos);
    // Times are compared as text. This follows their order in time because gravar_registro writes
    // them from the year down to the second with leading zeros: "09:05:00" is less than
    // "10:00:00", where "9:05:00" would not be. An item with a time precedes one without, and two
    // without count as equal, which keeps the ordering strict as the sort requires.
    std::stable_sort(itens.begin(), itens.end(), [](const ItemObra& a, const ItemObra& b) {
        if (!a.updated_at || !b.updated_at) return a.updated_at.has_value() && !b.updated_at;
        return *a.updated_at > *b.updated_at;
    });
    return itens;
}

namespace {

// The member beside "obras" that names the work the project file holds.
constexpr const char* ATUAL = "obra_atual";

// The members a record holds beyond the contract and the boreholes, after
// "updated_at" so that the members older readers know keep their places.
QString gravar_registro(const QString& id_pedido, const json& contrato, const json& furos, bool atual,
                        const std::optional<fs::path>& arquivo, const json& demais = json::object()) {
    const QString id = id_pedido.isEmpty() ? nova_id() : id_pedido;
    const fs::path p = arquivo_de(arquivo);
    json reg = _ler_arquivo(p);
    json rec = json::object();
    rec["id"] = id.toStdString();
    rec["contrato"] = contrato.is_null() ? json::object() : contrato;
    rec["furos"] = furos.is_null() ? json::array() : furos;
    rec["updated_at"] =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    for (const auto& [k, v] : demais.items()) rec[k] = v;
    auto& lista = reg["obras"];
    // The first record with the id is replaced whole, in its place in the list. Members the new
    // record lacks do not survive, so what is not passed in `demais` is dropped.
    auto it = std::find_if(lista.begin(), lista.end(), [&](const json& r) { return mesmo_id(r, id); });
    if (it != lista.end())
        *it = std::move(rec);
    else
        lista.push_back(std::move(rec));
    // Without `atual` the work remembered by an earlier call stays as it was.
    if (atual) reg[ATUAL] = id.toStdString();
    _gravar_arquivo(p, reg);
    return id;
}

}  // namespace

Obra obra_de(const QString& id, const models::Projeto& p, const std::vector<mista::FuroMisto>& mistos) {
    Obra o;
    o.id = id;
    o.contrato = p.contrato;
    o.furos = p.furos;
    o.medicao = p.medicao;
    o.croquis = p.croquis;
    o.estacas = p.estacas;
    o.secoes = p.secoes;
    o.mistos = mistos;
    return o;
}

QString salvar_obra(const QString& id, const json& contrato, const json& furos,
                    const std::optional<fs::path>& arquivo) {
    return gravar_registro(id, contrato, furos, false, arquivo);
}

namespace {

// The first four must equal the names projeto_to_dict and projeto_from_dict use, since members are
// copied under the same key in both directions. The last belongs to the registry's records alone.
constexpr const char* MEDICAO = "medicao";
constexpr const char* CROQUIS = "croquis";
constexpr const char* ESTACAS = "estacas";
constexpr const char* SECOES = "secoes";
constexpr const char* MISTOS = "furos_mistos";

// Billing and sketches in the layout of the project file, by the same
// conversion; the mixed boreholes in the layout of their own file.
json demais_membros(const Obra& obra) {
    // A project with just these members filled is converted, and only their keys are taken from
    // the result; at() throws if one is not there.
    models::Projeto p;
    p.medicao = obra.medicao;
    p.croquis = obra.croquis;
    p.estacas = obra.estacas;
    p.secoes = obra.secoes;
    const json proj = models::projeto_to_dict(p);
    json j = json::object();
    j[MEDICAO] = proj.at(MEDICAO);
    j[CROQUIS] = proj.at(CROQUIS);
    j[ESTACAS] = proj.at(ESTACAS);
    j[SECOES] = proj.at(SECOES);
    j[MISTOS] = mista::mistos_to_json(obra.mistos);
    return j;
}

// Absent and null members are left out of the object handed to projeto_from_dict, so older records
// reach it simply without them. Mixed boreholes are read apart, and stay empty when the record has
// none.
void ler_demais(const json& rec, Obra& obra) {
    json proj = json::object();
    for (const char* k : {MEDICAO, CROQUIS, ESTACAS, SECOES})
        if (auto it = rec.find(k); it != rec.end() && !it->is_null()) proj[k] = *it;
    const models::Projeto p = models::projeto_from_dict(proj);
    obra.medicao = p.medicao;
    obra.croquis = p.croquis;
    obra.estacas = p.estacas;
    obra.secoes = p.secoes;
    if (auto it = rec.find(MISTOS); it != rec.end() && !it->is_null()) {
        mista::LeituraMistos lidos = mista::mistos_de_json(*it);
        if (!lidos.legivel) throw models::FormatoInvalido("'furos_mistos' não é uma lista");
        obra.mistos = std::move(lidos.furos);
    }
}

}  // namespace

QString salvar(const Obra& obra_aberta, bool atual, const std::optional<fs::path>& arquivo) {
    // Paths are related to the folder of the registry, and ler gives the same folder to
    // resolver_em. The two calls form a pair: changing the base in one needs the same change in
    // the other.
    const Obra obra = caminhos::relativo_a(obra_aberta, arquivo_de(arquivo).parent_path());
    json furos = json::array();
    for (const auto& f : obra.furos) furos.push_back(models::to_dict(f));
    return gravar_registro(obra.id, models::to_dict(obra.contrato), furos, atual, arquivo,
                           demais_membros(obra));
}

std::optional<Obra> ler(const QString& id, const std::optional<fs::path>& arquivo) {
    const auto rec = carregar_obra(id, arquivo);
    if (!rec) return std::nullopt;
    Obra obra;
    obra.id = id;
    // A missing or null contract or borehole list leaves the default value in place, while a
    // borehole member of another type throws. The work is returned only after all its parts have
    // been read.
    auto c = rec->find("contrato");
    if (c != rec->end() && !c->is_null()) obra.contrato = models::_safe_load<models::Contrato>(*c);
    auto f = rec->find("furos");
    if (f != rec->end() && !f->is_null()) {
        if (!f->is_array()) throw models::FormatoInvalido("'furos' não é uma lista");
        for (const auto& d : *f) obra.furos.push_back(models::_furo_from_dict(models::json(d)));
    }
    ler_demais(*rec, obra);
    caminhos::resolver_em(obra, arquivo_de(arquivo).parent_path());
    return obra;
}

std::optional<QString> id_atual(const std::optional<fs::path>& arquivo) {
    // Blanks alone count as no id.
    const QString id = texto(_ler_arquivo(arquivo_de(arquivo)), ATUAL).trimmed();
    if (id.isEmpty()) return std::nullopt;
    return id;
}

std::optional<json> carregar_obra(const QString& id, const std::optional<fs::path>& arquivo) {
    const json reg = _ler_arquivo(arquivo_de(arquivo));
    // Indexing a const object requires the member to exist, which _ler_arquivo ensures.
    for (const auto& rec : reg["obras"])
        if (mesmo_id(rec, id)) return rec;
    return std::nullopt;
}

bool excluir(const QString& id, const std::optional<fs::path>& arquivo) {
    const fs::path p = arquivo_de(arquivo);
    json reg = _ler_arquivo(p);
    auto& lista = reg["obras"];
    const auto antes = lista.size();
    // Records to keep are moved into a new array. Equal sizes mean that none matched, and the
    // function returns before writing, so the file is not touched. From the loop until `nova` is
    // put back, the list holds moved-from records and must not be saved.
    json nova = json::array();
    for (auto& rec : lista)
        if (!mesmo_id(rec, id)) nova.push_back(std::move(rec));
    if (nova.size() == antes) return false;
    lista = std::move(nova);
    _gravar_arquivo(p, reg);
    return true;
}

void conferir(const std::optional<fs::path>& arquivo) {
    io::ler_guardado(arquivo_de(arquivo), QStringLiteral("de registro de obras"),
                     [](const std::string& t) { return interpretar(t).has_value(); });
}

// Empty fields get a placeholder: with neither reference nor client and no boreholes the label is
// "(sem ref.) — (sem cliente) · 0 furo(s)".
QString rotulo(const ItemObra& item) {
    return (item.referencia.isEmpty() ? QStringLiteral("(sem ref.)") : item.referencia) +
           QStringLiteral(" — ") + (item.cliente.isEmpty() ? QStringLiteral("(sem cliente)") : item.cliente) +
           QStringLiteral(" · ") + QString::number(item.n_furos) + QStringLiteral(" furo(s)");
}

}  // namespace taludex::obras
