// The works registry is read two ways: the listing scans the text once,
// without building it; opening, saving and deleting a work read it whole.
// Both must take the same texts for a registry and see the same works in it,
// or the list would show works that cannot be opened (or hide ones that can).
#include "fuzz_apoio.h"

#include <vector>

#include "core/taludex_arquivo.h"
#include "core/taludex_obras.h"
#include "core/taludex_obras_listagem.h"

namespace {

using namespace taludex;
using obras::ItemObra;
using obras::json;

QString texto_de(const json& o, const char* chave) {
    auto it = o.find(chave);
    if (it == o.end() || !it->is_string()) return {};
    return QString::fromStdString(it->get<std::string>());
}

// The listing as the whole-file reader sees the registry.
std::optional<std::vector<ItemObra>> listagem_inteira(const std::string& texto) {
    const auto j = io::parse_json(texto);
    if (!j || !j->is_object()) return std::nullopt;
    std::vector<ItemObra> itens;
    auto lista = j->find("obras");
    if (lista == j->end()) return itens;
    if (!lista->is_array()) return std::nullopt;
    for (const auto& rec : *lista) {
        if (!rec.is_object()) continue;
        ItemObra it;
        it.id = texto_de(rec, "id");
        if (auto u = rec.find("updated_at"); u != rec.end() && u->is_string())
            it.updated_at = QString::fromStdString(u->get<std::string>());
        if (auto c = rec.find("contrato"); c != rec.end() && c->is_object()) {
            it.referencia = texto_de(*c, "referencia");
            it.cliente = texto_de(*c, "cliente");
            it.obra = texto_de(*c, "obra");
        }
        if (auto f = rec.find("furos"); f != rec.end() && f->is_array()) it.n_furos = int(f->size());
        itens.push_back(std::move(it));
    }
    return itens;
}

bool iguais(const ItemObra& a, const ItemObra& b) {
    return a.id == b.id && a.referencia == b.referencia && a.cliente == b.cliente && a.obra == b.obra &&
           a.updated_at == b.updated_at && a.n_furos == b.n_furos;
}

// A path that is not a file lists no work, and is told as unreadable.
void caminho(const char* c) {
    const std::filesystem::path p = c;
    FUZZ_CHECK(obras::listar(p).empty());
    bool recusado = false;
    try {
        obras::conferir(p);
    } catch (const io::ErroLeitura&) {
        recusado = true;
    }
    FUZZ_CHECK(recusado);
}
const fuzz::Caminho com_caminho{caminho};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string t = fuzz::texto(data, size);
    const auto varrida = obras::ler_listagem(t);
    const auto inteira = listagem_inteira(t);
    if (varrida.has_value() != inteira.has_value()) {
        std::fprintf(stderr, "registry taken by the %s reader only\n", varrida ? "one-pass" : "whole-file");
        std::abort();
    }
    if (!varrida) return 0;
    FUZZ_CHECK(varrida->size() == inteira->size());
    for (std::size_t i = 0; i < varrida->size(); ++i) FUZZ_CHECK(iguais((*varrida)[i], (*inteira)[i]));
    return 0;
}
