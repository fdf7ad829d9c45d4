// AGS4 files from anywhere: any bytes are refused with a message naming the
// line, or read into boreholes that write out again as a file that reads back
// with the same holes; never a crash.
#include "fuzz_apoio.h"

#include "core/taludex_ags_texto.h"
#include "geotech/taludex_ags.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace taludex;
    ags::Importacao imp;
    try {
        imp = ags::importar(
            ags::ler(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))));
    } catch (const ags::ErroAgs& e) {
        FUZZ_CHECK(!e.mensagem().isEmpty());
        return 0;
    }
    models::Projeto p;
    std::vector<mista::FuroMisto> mistos;
    ags::aplicar(imp, p, mistos);
    ags::OpcoesExportacao op;
    op.fuso_utm = QStringLiteral("23S");
    QByteArray escrito;
    try {
        escrito = ags::escrever(ags::exportar(p, mistos, op));
    } catch (const ags::ErroAgs& e) {
        // Two holes of one name or two tests at one depth: refused, said why.
        FUZZ_CHECK(!e.mensagem().isEmpty());
        return 0;
    }
    const auto relida = ags::importar(ags::ler(escrito));
    FUZZ_CHECK(relida.furos.size() == imp.furos.size());
    for (std::size_t i = 0; i < relida.furos.size(); ++i) {
        FUZZ_CHECK(relida.furos[i].nome() == imp.furos[i].nome());
        FUZZ_CHECK(relida.furos[i].amostras.size() == imp.furos[i].amostras.size());
    }
    return 0;
}
