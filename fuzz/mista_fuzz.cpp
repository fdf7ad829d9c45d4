// The mixed boreholes' file: any text is read in whole, in part (entries
// that are not records left out and counted) or not at all, never a crash;
// what was read is written back in a form that reads again whole and equal.
#include "fuzz_apoio.h"

#include "core/taludex_arquivo.h"
#include "core/taludex_mista.h"

namespace {

using namespace taludex;

// A path that is not a file is read as an unreadable file, and a document refused.
void caminho(const char* c) {
    const std::filesystem::path p = c;
    FUZZ_CHECK(!mista::ler_mistos(p).legivel);
    bool recusado = false;
    try {
        mista::ler_mistos_ou_falhar(p);
    } catch (const io::ErroLeitura&) {
        recusado = true;
    }
    FUZZ_CHECK(recusado);
}
const fuzz::Caminho com_caminho{caminho};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace taludex;
    const auto r = mista::mistos_de_texto(fuzz::texto(data, size));
    if (!r.legivel) {
        FUZZ_CHECK(r.furos.empty());
        FUZZ_CHECK(!r.aviso().isEmpty());
        return 0;
    }
    const auto relida = mista::mistos_de_texto(io::json_texto(mista::mistos_to_json(r.furos)));
    FUZZ_CHECK(relida.legivel);
    FUZZ_CHECK(relida.ignorados == 0);
    FUZZ_CHECK(relida.furos == r.furos);
    return 0;
}
