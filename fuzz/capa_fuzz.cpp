// The cover settings: any text gives settings or is refused, and settings
// read are written back in a form that reads again to the same settings.
#include "fuzz_apoio.h"

#include "core/taludex_arquivo.h"
#include "core/taludex_capa.h"

namespace {

using namespace taludex;

std::optional<capa::CapaConfig> capa_de(const std::string& texto) {
    auto j = io::parse_json(texto);
    if (!j || !j->is_object()) return std::nullopt;
    return capa::from_dict(*j);
}

// A path that is not a file gives no settings, and a document is refused.
void caminho(const char* c) {
    const std::filesystem::path p = c;
    FUZZ_CHECK(!capa::ler(p).has_value());
    bool recusado = false;
    try {
        capa::carregar_ou_falhar(p);
    } catch (const io::ErroLeitura&) {
        recusado = true;
    }
    FUZZ_CHECK(recusado);
}
const fuzz::Caminho com_caminho{caminho};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto c = capa_de(fuzz::texto(data, size));
    if (!c) return 0;
    const auto relida = capa_de(io::json_texto(capa::to_dict(*c)));
    FUZZ_CHECK(relida.has_value());
    FUZZ_CHECK(*relida == *c);
    return 0;
}
