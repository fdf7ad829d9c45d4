// Every document drawn from real data and from a hostile work, read back
// page by page: no word is printed over another.
#include <gtest/gtest.h>

#include <QDate>

#include <cstdlib>
#include <filesystem>

#include "core/taludex_capa.h"
#include "core/taludex_mista.h"
#include "core/taludex_models.h"
#include "reports/taludex_boletim.h"
#include "reports/taludex_medicao.h"
#include "reports/taludex_mista_pdf.h"
#include "reports/taludex_relatorio.h"
#include "obra_hostil.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
namespace fs = std::filesystem;
using test::TempDir;

// Where a developer who sets TALUDEX_OLHAR wants the documents kept to look
// at them; nothing is kept otherwise.
void guardar(const fs::path& pdf) {
    if (const char* pasta = std::getenv("TALUDEX_OLHAR")) {
        std::error_code ec;
        fs::copy_file(pdf, fs::path(pasta) / pdf.filename(), fs::copy_options::overwrite_existing, ec);
    }
}

struct Obra {
    models::Projeto projeto;
    std::vector<mista::FuroMisto> mistos;
    capa::CapaConfig capa;
};

Obra exemplo() {
    Obra o;
    o.projeto = *models::carregar_projeto(fs::path(TALUDEX_EXAMPLES) / "obra-exemplo.json");
    o.mistos = mista::ler_mistos(fs::path(TALUDEX_EXAMPLES) / "furos_mistos.json").furos;
    o.capa.titulo_rel = QStringLiteral("Relatório de Sondagem");
    return o;
}

Obra hostil() {
    Obra o;
    o.projeto = test::projeto_hostil();
    o.mistos = {test::misto_hostil()};
    o.capa = test::capa_hostil();
    return o;
}

// Each document of the work, written and read back: the complete report
// (cover, synthetic report, logs, photo reports, mixed logs), the billing,
// and each mixed log in both modes.
void sem_sobreposicao(const Obra& o, const std::string& nome) {
    TempDir dir;
    std::vector<fs::path> pdfs;
    pdfs.push_back(relatorio::gerar_relatorio({o.projeto, o.capa, o.mistos, QDate(2026, 3, 20)},
                                              dir / (nome + "-relatorio.pdf")));
    pdfs.push_back(medicao::gerar_medicao(o.projeto.medicao, o.projeto.contrato, o.projeto.empresa,
                                          o.projeto.responsavel, dir / (nome + "-medicao.pdf")));
    for (const auto& fm : o.mistos)
        for (const char* modo : {"limpo", "tecnico"})
            pdfs.push_back(mista::gerar_boletim_pdf(fm, o.projeto.contrato, o.projeto.empresa,
                                                    &o.projeto.responsavel, o.capa,
                                                    dir / (nome + "-" + fm.nome.toStdString() + "-" + modo + ".pdf"),
                                                    mista::furo_spt(fm, o.projeto.furos), modo));
    for (const fs::path& p : pdfs) {
        SCOPED_TRACE(p.filename().string());
        guardar(p);
        const test::PdfInfo info = test::read_pdf(p);
        ASSERT_TRUE(info.ok);
        ASSERT_FALSE(info.pages.empty());
        const auto v = test::sobreposicoes(info);
        EXPECT_TRUE(v.empty()) << test::descrever(v, 100000);
    }
}

}  // namespace

TEST(Sobreposicao, ExampleWorkHasNoWordOverAnother) {
    sem_sobreposicao(exemplo(), "exemplo");
}

TEST(Sobreposicao, HostileWorkHasNoWordOverAnother) {
    sem_sobreposicao(hostil(), "hostil");
}

// The check itself finds ink over ink: two words drawn on one spot.
TEST(Sobreposicao, TheCheckFindsWordsDrawnOverEachOther) {
    test::PdfInfo info;
    info.pages.resize(1);
    info.pages[0].texts = {{"Rev.", 10, 10, 20, 6}, {"3,20", 25, 12, 20, 6}, {"longe", 100, 10, 20, 6},
                           {"tocando", 10, 18.2, 20, 6}};
    const auto v = test::sobreposicoes(info);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].a.text + v[0].b.text, "Rev.3,20");
}
