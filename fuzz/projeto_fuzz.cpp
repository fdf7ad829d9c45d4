// The project file as the program reads it at every start: any text either
// becomes a project or is refused, never a crash; a project read is written
// back in a form that reads again to the same project.
#include "fuzz_apoio.h"

#include "core/taludex_arquivo.h"
#include "core/taludex_models.h"

namespace {

using namespace taludex;

std::optional<models::Projeto> projeto_de(const std::string& texto) {
    auto j = io::parse_json(texto);
    if (!j) return std::nullopt;
    try {
        return models::projeto_from_dict(*j);
    } catch (const models::FormatoInvalido&) {
        return std::nullopt;
    }
}

// A path that is not a file gives no project, and the data folder's reader says so.
void caminho(const char* c) {
    const std::filesystem::path p = c;
    FUZZ_CHECK(!models::carregar_projeto(p).has_value());
    bool recusado = false;
    try {
        models::carregar_projeto_ou_falhar(p);
    } catch (const io::ErroLeitura&) {
        recusado = true;
    }
    FUZZ_CHECK(recusado);
}
const fuzz::Caminho com_caminho{caminho};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto p = projeto_de(fuzz::texto(data, size));
    if (!p) return 0;
    const std::string gravado = io::json_texto(models::projeto_to_dict(*p));
    const auto relido = projeto_de(gravado);
    FUZZ_CHECK(relido.has_value());
    fuzz::iguais(gravado, io::json_texto(models::projeto_to_dict(*relido)), "project written and read again");
    return 0;
}
