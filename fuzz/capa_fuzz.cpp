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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto c = capa_de(fuzz::texto(data, size));
    if (!c) return 0;
    const auto relida = capa_de(io::json_texto(capa::to_dict(*c)));
    FUZZ_CHECK(relida.has_value());
    FUZZ_CHECK(*relida == *c);
    return 0;
}
